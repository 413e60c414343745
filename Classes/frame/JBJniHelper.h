#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "Classes/frame/FirstWord.h"

/// Sends requests, as lists of texts, to the Java side; see docs/java-bridge.md. Any thread may
/// call, but registering and `destroy` must not overlap a call. No operation leaves a Java
/// exception pending.
class JBJniHelper {
public:
    /// A request.
    struct _JniParams {
        std::string className;
        std::string methodName;
        std::vector<std::string> arguments;

        /// Sets the names, and appends the values to the arguments that are there.
        template <class... Values>
        void create(const std::string& javaClass, const std::string& method,
                    const Values&... values) {
            (insertParameter(values), ...);
            className = javaClass;
            methodName = method;
        }

        /// Appends the first word of the value's text; a bool is "1" or "0".
        template <class Value>
        void insertParameter(const Value& value) {
            arguments.push_back(firstWordOf(value));
        }
    };

    /// Java's answer.
    struct _JniReturn {
        std::vector<std::string> texts;
    };

    /// A static method that has been found. The class is a local reference.
    struct JniMethodInfo_ {
        JNIEnv* env = nullptr;
        jclass classId = nullptr;
        jmethodID methodId = nullptr;
    };

    static JBJniHelper* getInstance();
    /// Drops the registration and the instance, and forgets the VM.
    static void destroy();

    /// Registers the object in place of any earlier one, and releases the local reference to it.
    bool init(JNIEnv* env, jobject object);

    /// Asks the registered object's `accpetData`.
    _JniReturn invoke(_JniParams request) { return {invokeJava(std::move(request), false)}; }
    /// Asks a static method that takes and returns a string array.
    _JniReturn invokeStatic(_JniParams request) { return {invokeJava(std::move(request), true)}; }
    /// Being unregistered, and a null answer, each give one text that says so. A method that is
    /// missing or throws is logged and gives no texts.
    std::vector<std::string> invokeJava(_JniParams request, bool isStatic);
    /// Takes texts from Java. Nothing in the game listens to them.
    void callBack(int code, jobjectArray texts);

    // Without a VM the operations below do nothing, and answer null or false.

    /// Attaches the calling thread, for good.
    static JNIEnv* getJNIEnv();
    /// A local reference. The empty name stands for the class of the registered object.
    static jclass getJClass(const std::string& className);
    /// A global reference to a new object, on which no constructor has run.
    static jobject getJObject(jclass javaClass);
    static jobject getJObject(const std::string& className);
    /// Trades a local reference for a global one.
    static jobject makeGlobalRef(JNIEnv* env, jobject object);
    static jobject makeGlobalRef(jobject object) { return makeGlobalRef(getJNIEnv(), object); }
    static void deleteGlobalRef(JNIEnv* env, jobject object);
    static void deleteGlobalRef(jobject object) { deleteGlobalRef(getJNIEnv(), object); }
    static bool getStaticMethodInfo(JniMethodInfo_& info, const std::string& className,
                                    const std::string& methodName);

private:
    JBJniHelper() = default;

    void unregister(JNIEnv* env);
    // These two answer false when Java could not be asked; an exception may then be pending.
    bool askDispatcher(JNIEnv& env, const _JniParams& request, jobject& answer) const;
    static bool askStaticMethod(JNIEnv& env, const _JniParams& request, jobject& answer);

    static JBJniHelper* _mJniHelper;
    static JavaVM* stJavaVM;

    jclass class_ = nullptr;
    jobject object_ = nullptr;
    jmethodID dispatcher_ = nullptr;
};
