// The native methods of Probe.java.

#include <thread>

#include "Classes/component/helper/HXSystemFunction.h"
#include "Classes/frame/JBJniHelper.h"

namespace {

using Texts = std::vector<std::string>;

std::string readBytes(JNIEnv& env, jobject array) {
    const auto bytes = static_cast<jbyteArray>(array);
    const jsize length = env.GetArrayLength(bytes);
    std::string text(length, '\0');
    env.GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(text.data()));
    env.DeleteLocalRef(bytes);
    return text;
}

JBJniHelper::_JniParams readRequest(JNIEnv& env, jobjectArray request) {
    Texts texts;
    for (jsize i = 0; i < env.GetArrayLength(request); ++i)
        texts.push_back(readBytes(env, env.GetObjectArrayElement(request, i)));
    return {texts[0], texts[1], {texts.begin() + 2, texts.end()}};
}

jobjectArray writeAnswer(JNIEnv& env, const Texts& texts) {
    const auto count = static_cast<jsize>(texts.size());
    jobjectArray answer = env.NewObjectArray(count, env.FindClass("[B"), nullptr);
    for (jsize i = 0; i < count; ++i) {
        const auto length = static_cast<jsize>(texts[i].size());
        jbyteArray bytes = env.NewByteArray(length);
        env.SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(texts[i].data()));
        env.SetObjectArrayElement(answer, i, bytes);
        env.DeleteLocalRef(bytes);
    }
    return answer;
}

}  // namespace

extern "C" {

JNIEXPORT jobjectArray JNICALL Java_Probe_call(JNIEnv* env, jclass probe, jboolean isStatic,
                                               jboolean onNewThread, jobjectArray request) {
    const JBJniHelper::_JniParams params = readRequest(*env, request);
    JBJniHelper::_JniReturn result;
    const auto call = [&] {
        JBJniHelper* bridge = JBJniHelper::getInstance();
        result = isStatic ? bridge->invokeStatic(params) : bridge->invoke(params);
    };
    if (onNewThread) {
        JavaVM* vm = nullptr;
        env->GetJavaVM(&vm);
        std::thread([&] {
            call();
            vm->DetachCurrentThread();
        }).join();
    } else {
        call();
    }
    // An exception that the bridge has left pending goes on to fail the test.
    if (env->ExceptionCheck()) return nullptr;
    env->CallStaticVoidMethod(probe, env->GetStaticMethodID(probe, "expectReleased", "()V"));
    return env->ExceptionCheck() ? nullptr : writeAnswer(*env, result.texts);
}

JNIEXPORT jboolean JNICALL Java_Probe_register(JNIEnv* env, jclass, jobject object) {
    return JBJniHelper::getInstance()->init(env, object);
}

JNIEXPORT jobject JNICALL Java_Probe_allocate(JNIEnv* env, jclass, jbyteArray className) {
    jobject global = JBJniHelper::getJObject(readBytes(*env, className));
    jobject local = env->NewLocalRef(global);
    JBJniHelper::deleteGlobalRef(global);
    return local;
}

JNIEXPORT void JNICALL Java_Probe_setMultipleTouchEnabled(JNIEnv*, jclass, jboolean enabled) {
    HXSystemFunction().setMultipleTouchEnabled(enabled);
}
}
