import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/** Makes the calls that the game's native code would; see Probe.cpp. */
final class Probe {
    static {
        System.loadLibrary("bridge_probe");
    }

    private static final List<WeakReference<Object>> watched = new ArrayList<>();

    /**
     * The request is the class name, the method name and the arguments. Texts cross as bytes, so
     * that only the bridge converts them.
     */
    static native byte[][] call(boolean isStatic, boolean onNewThread, byte[][] request);

    static native boolean register(Object object);

    static native Object allocate(byte[] className);

    static native void setMultipleTouchEnabled(boolean enabled);

    /** Notes an object that the bridge must have let go of by the end of the next call. */
    static <T> T watch(T object) {
        watched.add(new WeakReference<>(object));
        return object;
    }

    /** {@code call} runs this before it returns, which would release leaked local references. */
    static void expectReleased() {
        System.gc();
        for (WeakReference<Object> reference : watched) {
            if (reference.get() != null) throw new AssertionError("leaked " + reference.get());
        }
        watched.clear();
    }
}
