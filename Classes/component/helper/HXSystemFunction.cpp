/*
 * Passes the multiple touch setting to the Java side as a static call with one boolean.
 */
#include "Classes/component/helper/HXSystemFunction.h"

#include "Classes/frame/JBJniHelper.h"

void HXSystemFunction::setMultipleTouchEnabled(bool enabled) {
    JBJniHelper::_JniParams request;
    request.create("", "setMultipleTouchEnabled", enabled);
    JBJniHelper::getInstance()->invokeStatic(request);
}
