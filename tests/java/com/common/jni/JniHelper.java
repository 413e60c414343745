package com.common.jni;

import java.util.ArrayList;
import java.util.List;

/** The Java half of the bridge, as small as it can be. */
public class JniHelper {
    static {
        System.loadLibrary("salon");
    }

    /** Answers the requests that reach {@code accpetData}. */
    public interface Dispatcher {
        String[] answer(String className, String methodName, String[] arguments);
    }

    /** The arguments of each multiple-touch request so far. */
    public static final List<List<String>> multipleTouchRequests = new ArrayList<>();

    private final Dispatcher dispatcher;

    public JniHelper(Dispatcher dispatcher) {
        this.dispatcher = dispatcher;
    }

    public native boolean nativeInit();

    public static native void nativeDestroy();

    public static native void callBack(int code, String[] texts);

    public String[] accpetData(String className, String methodName, String[] arguments) {
        return dispatcher.answer(className, methodName, arguments);
    }

    public static String[] setMultipleTouchEnabled(String[] arguments) {
        multipleTouchRequests.add(List.of(arguments));
        return null;
    }
}
