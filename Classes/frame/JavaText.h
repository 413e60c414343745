#pragma once

#include <jni.h>

#include <string>
#include <vector>

// Texts between standard UTF-8 and Java. JNI's own "UTF" functions speak a modified UTF-8, which
// garbles the zero character and everything beyond U+FFFF, so these go by way of UTF-16. What is
// not valid in its encoding becomes U+FFFD.

/// A local reference; null, with an exception pending, when Java is out of memory.
jstring toJavaString(JNIEnv& env, const std::string& text);
jobjectArray toJavaStrings(JNIEnv& env, const std::vector<std::string>& texts);

/// A null array gives no texts, and a null element an empty one.
std::vector<std::string> fromJavaStrings(JNIEnv& env, jobjectArray strings);

/// A name as JNI's look-ups want it: in modified UTF-8.
std::string toJniName(const std::string& name);
