/*
 * Carries requests to Java and brings the answers back as lists of texts. Java registers its
 * helper object through the exported functions at the end, and init keeps global references to the
 * object and its class, with the method ID for dispatched calls. invokeJava opens a frame for
 * local references, asks that object or a static method, and copies the answer into C++ strings
 * before the frame closes. The shared VM pointer gives each calling thread its own environment.
 */
#include "Classes/frame/JBJniHelper.h"

#include <utility>

#include "Classes/frame/JavaText.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// GetMethodID looks the method up by this exact spelling, so it can change only together with the
// Java method.
constexpr const char* kDispatcherName = "accpetData";
// Takes the class name, the method name and the arguments, in that order, and returns a string
// array. The call in askDispatcher must pass them in the same order, as the compiler can't check
// it.
constexpr const char* kDispatcherDescriptor =
    "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)[Ljava/lang/String;";
constexpr const char* kStaticDescriptor = "([Ljava/lang/String;)[Ljava/lang/String;";
constexpr const char* kUnregisteredAnswer = "JBJniHelper::requestData() failed!";
constexpr const char* kNullAnswer = "AndroidAgent:this method don't have any return param!";

void logBridge(const std::string& text) {
    logLine("TAG_JNI: %s", text.c_str());
}

/// Answers whether there was one.
bool clearException(JNIEnv& env) {
    if (!env.ExceptionCheck()) return false;
    env.ExceptionClear();
    return true;
}

/// Releases the local references that are made while it lives. Nothing else would on a native
/// thread, which never returns to Java.
class LocalFrame {
public:
    // A failed push leaves an exception pending, which is cleared here so that the caller can
    // simply give up.
    explicit LocalFrame(JNIEnv& env) : env_(env), pushed_(env.PushLocalFrame(kCapacity) == JNI_OK) {
        if (!pushed_) clearException(env);
    }
    // A copy would pop a second time and release references of the frame outside this one.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    ~LocalFrame() {
        // Popped only if it was pushed, or the caller's frame would go instead. The null means
        // that no local reference is carried out, so what must outlive the frame has to be a
        // global reference or a C++ copy.
        if (pushed_) env_.PopLocalFrame(nullptr);
    }

    explicit operator bool() const { return pushed_; }

private:
    static constexpr jint kCapacity = 16;

    JNIEnv& env_;
    bool pushed_;
};

}  // namespace

JBJniHelper* JBJniHelper::_mJniHelper = nullptr;
JavaVM* JBJniHelper::stJavaVM = nullptr;

JBJniHelper* JBJniHelper::getInstance() {
    if (!_mJniHelper) _mJniHelper = new JBJniHelper;
    return _mJniHelper;
}

void JBJniHelper::destroy() {
    if (!_mJniHelper) return;
    // The global references need an environment to be deleted, and getJNIEnv gets it from the VM,
    // so the VM is forgotten only afterwards.
    _mJniHelper->unregister(getJNIEnv());
    stJavaVM = nullptr;
    delete std::exchange(_mJniHelper, nullptr);
}

bool JBJniHelper::init(JNIEnv* env, jobject object) {
    if (!env) return false;
    // The earlier registration goes first, so after a failure below object_ is null and invokeJava
    // answers that nothing is registered.
    unregister(env);
    // The VM is stored before the object is checked. A null object therefore fails the
    // registration, yet the static helpers can already reach Java.
    if (env->GetJavaVM(&stJavaVM) != JNI_OK || !object) return false;
    class_ = static_cast<jclass>(makeGlobalRef(env, env->GetObjectClass(object)));
    if (!class_) return false;

    dispatcher_ = env->GetMethodID(class_, kDispatcherName, kDispatcherDescriptor);
    if (clearException(*env)) {
        logBridge("get Method acceptData id Failed!");
        return false;
    }
    // Set last, once the dispatcher is known: invokeJava tests object_ alone, so a non-null
    // object_ must imply a usable dispatcher_.
    object_ = makeGlobalRef(env, object);
    if (!object_) logBridge("Cache javaObject Failed!");
    return object_ != nullptr;
}

void JBJniHelper::unregister(JNIEnv* env) {
    // The exchange nulls each member as its reference is handed over, so a second call finds
    // nothing to delete.
    deleteGlobalRef(env, std::exchange(class_, nullptr));
    deleteGlobalRef(env, std::exchange(object_, nullptr));
    dispatcher_ = nullptr;
}

std::vector<std::string> JBJniHelper::invokeJava(_JniParams request, bool isStatic) {
    JNIEnv* env = object_ ? getJNIEnv() : nullptr;
    if (!env) return {kUnregisteredAnswer};
    const LocalFrame frame(*env);
    if (!frame) return {};

    jobject answer = nullptr;
    const bool asked =
        isStatic ? askStaticMethod(*env, request, answer) : askDispatcher(*env, request, answer);
    // Checked before the answer is looked at, because most JNI calls, such as those that read an
    // array, must not be made while an exception is pending. It also clears what a failed
    // conversion of the arguments left behind.
    const bool threw = clearException(*env);
    if (threw) logBridge("Java threw an exception in " + request.methodName);
    if (threw || !asked) return {};
    // A null answer gives one text, whereas an empty array from Java is not null and goes on to
    // the conversion.
    if (!answer) return {kNullAnswer};
    return fromJavaStrings(*env, static_cast<jobjectArray>(answer));
}

bool JBJniHelper::askDispatcher(JNIEnv& env, const _JniParams& request, jobject& answer) const {
    // Each conversion runs only if the one before gave a result, so a null anywhere ends up as a
    // null methodName. One test then covers all three, and no further text is made after a
    // failure.
    jobjectArray arguments = toJavaStrings(env, request.arguments);
    jstring className = arguments ? toJavaString(env, request.className) : nullptr;
    jstring methodName = className ? toJavaString(env, request.methodName) : nullptr;
    if (!methodName) return false;
    answer = env.CallObjectMethod(object_, dispatcher_, className, methodName, arguments);
    return true;
}

bool JBJniHelper::askStaticMethod(JNIEnv& env, const _JniParams& request, jobject& answer) {
    JniMethodInfo_ method;
    // The class found here is a local reference that nothing in this method deletes; the frame in
    // invokeJava releases it.
    if (!getStaticMethodInfo(method, request.className, request.methodName)) return false;
    jobjectArray arguments = toJavaStrings(env, request.arguments);
    if (!arguments) return false;
    answer = env.CallStaticObjectMethod(method.classId, method.methodId, arguments);
    return true;
}

void JBJniHelper::callBack(int /*code*/, jobjectArray texts) {
    if (JNIEnv* env = getJNIEnv()) fromJavaStrings(*env, texts);
}

// An environment belongs to one thread, so it is asked for on each call and not kept. For a thread
// that is already attached, attaching again just yields its environment.
JNIEnv* JBJniHelper::getJNIEnv() {
    if (!stJavaVM) return nullptr;
    char threadName[] = "NativeThread";
    JavaVMAttachArgs arguments{.version = JNI_VERSION_1_6, .name = threadName, .group = nullptr};
    void* env = nullptr;
    // The thread is never detached, so the VM could never end unless it is a daemon.
    if (stJavaVM->AttachCurrentThreadAsDaemon(&env, &arguments) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

jclass JBJniHelper::getJClass(const std::string& className) {
    JNIEnv* env = getJNIEnv();
    if (!env) return nullptr;
    // A new local reference, not class_ itself, so that callers may delete the result in either
    // case, as getStaticMethodInfo does. With no class registered this gives null.
    if (className.empty()) return static_cast<jclass>(env->NewLocalRef(getInstance()->class_));
    jclass found = env->FindClass(toJniName(className).c_str());
    return clearException(*env) ? nullptr : found;
}

jobject JBJniHelper::getJObject(jclass javaClass) {
    JNIEnv* env = getJNIEnv();
    if (!env || !javaClass) return nullptr;
    jobject object = env->AllocObject(javaClass);
    // The new object's local reference is traded away here, so the caller has just the global one
    // to delete.
    return clearException(*env) ? nullptr : makeGlobalRef(env, object);
}

jobject JBJniHelper::getJObject(const std::string& className) {
    JNIEnv* env = getJNIEnv();
    if (!env) return nullptr;
    // The frame releases the class reference that getJClass makes. The object survives it because
    // it is returned as a global reference.
    const LocalFrame frame(*env);
    return frame ? getJObject(getJClass(className)) : nullptr;
}

jobject JBJniHelper::makeGlobalRef(JNIEnv* env, jobject object) {
    if (!env || !object) return nullptr;
    jobject global = env->NewGlobalRef(object);
    // The local reference goes even if no global one could be made, so the caller must not use the
    // object it passed in afterwards.
    env->DeleteLocalRef(object);
    return global;
}

void JBJniHelper::deleteGlobalRef(JNIEnv* env, jobject object) {
    if (env && object) env->DeleteGlobalRef(object);
}

bool JBJniHelper::getStaticMethodInfo(JniMethodInfo_& info, const std::string& className,
                                      const std::string& methodName) {
    JNIEnv* env = getJNIEnv();
    if (!env) return false;
    if (jclass javaClass = getJClass(className)) {
        jmethodID method =
            env->GetStaticMethodID(javaClass, toJniName(methodName).c_str(), kStaticDescriptor);
        if (!clearException(*env)) {
            // On success the class reference passes to the caller with the info; on failure it is
            // deleted below and the info stays untouched.
            info = {env, javaClass, method};
            return true;
        }
        env->DeleteLocalRef(javaClass);
    }
    logBridge(format("Failed to find static method id of %s", methodName.c_str()));
    return false;
}

// The native methods of com.common.jni.JniHelper.
extern "C" {

// Java finds these functions by name, which spells out the package, class and method, so renaming
// either side alone breaks the link.
JNIEXPORT jboolean JNICALL Java_com_common_jni_JniHelper_nativeInit(JNIEnv* env, jobject helper) {
    return JBJniHelper::getInstance()->init(env, helper);
}

JNIEXPORT void JNICALL Java_com_common_jni_JniHelper_nativeDestroy(JNIEnv*, jobject) {
    JBJniHelper::getInstance()->destroy();
}

JNIEXPORT void JNICALL Java_com_common_jni_JniHelper_callBack(JNIEnv*, jobject, jint code,
                                                              jobjectArray texts) {
    JBJniHelper::getInstance()->callBack(code, texts);
}
}
