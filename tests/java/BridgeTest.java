import static java.nio.charset.StandardCharsets.UTF_8;

import com.common.jni.JniHelper;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Objects;
import java.util.stream.Stream;

/** Takes the built library through its whole life in a real JVM. */
public final class BridgeTest {
    private static final List<String> UNREGISTERED = List.of("JBJniHelper::requestData() failed!");
    private static final List<String> NULL_ANSWER =
            List.of("AndroidAgent:this method don't have any return param!");

    /** The arguments that last reached {@code echo}. */
    private static List<String> received;

    private boolean constructed = true;

    public static void main(String[] unused) {
        doesNothingWhileUnregistered();
        expect(new JniHelper(BridgeTest::dispatch).nativeInit(), true);
        for (boolean isStatic : new boolean[] {false, true}) {
            carriesTextsBothWays(isStatic);
            reportsOddAnswers(isStatic);
            attachesANewThread(isStatic);
        }
        replacesInvalidText();
        survivesFailedLookUps();
        allocatesWithoutConstructing();
        deliversTheMultipleTouchRequest();
        takesAnyCallBack();
        letsGoOfEarlierRegistrations();
        System.out.println("passed");
    }

    private static void doesNothingWhileUnregistered() {
        JniHelper.nativeDestroy();
        JniHelper.callBack(1, new String[] {"early"});
        Probe.setMultipleTouchEnabled(true);
        expect(call(false, "BridgeTest", "echo"), UNREGISTERED);
        expect(call(true, "BridgeTest", "echo"), UNREGISTERED);
        expect(allocate("BridgeTest"), null);
    }

    private static void carriesTextsBothWays(boolean isStatic) {
        List<List<String>> cases = List.of(
                List.of(),
                List.of("one", "", "two words"),
                List.of("é", "发型", "💇‍♀️ \uDBFF\uDFFF", "a\0b"),
                Collections.nCopies(500, "more than a frame of local references holds"));
        for (List<String> texts : cases) {
            expect(call(isStatic, "BridgeTest", "echo", texts.toArray(String[]::new)), texts);
            expect(received, texts);
        }
    }

    private static void reportsOddAnswers(boolean isStatic) {
        expect(call(isStatic, "BridgeTest", "nothing"), NULL_ANSWER);
        expect(call(isStatic, "BridgeTest", "gaps"), List.of("a", "", "\uFFFDb\uFFFD"));
        expect(call(isStatic, "BridgeTest", "fail", "x"), List.of());
    }

    private static void attachesANewThread(boolean isStatic) {
        expect(texts(Probe.call(isStatic, true, request("BridgeTest", "thread"))),
                List.of("NativeThread", "daemon"));
    }

    private static void replacesInvalidText() {
        byte[][] request = request("BridgeTest", "echo", "", "", "", "");
        request[2] = new byte[] {'a', (byte) 0xF0, (byte) 0x9F}; // Cut short.
        request[3] = new byte[] {(byte) 0xFF, (byte) 0x80, 'b'};
        request[4] = new byte[] {(byte) 0xC0, (byte) 0xAF}; // An overlong slash.
        request[5] = new byte[] {(byte) 0xED, (byte) 0xA0, (byte) 0x80}; // A surrogate.
        Probe.call(false, false, request);
        expect(received, List.of("a\uFFFD", "\uFFFD\uFFFDb", "\uFFFD", "\uFFFD"));
    }

    private static void survivesFailedLookUps() {
        expect(call(true, "no/such/💇", "echo"), List.of());
        expect(call(true, "BridgeTest", "💇"), List.of());
        expect(call(true, "BridgeTest", "main"), List.of());
    }

    private static void allocatesWithoutConstructing() {
        expect(((BridgeTest) Probe.watch(allocate("BridgeTest"))).constructed, false);
        expect(allocate("java/lang/Runnable"), null);
        expect(allocate("no/such/Class"), null);
        Probe.expectReleased();
    }

    private static void deliversTheMultipleTouchRequest() {
        Probe.setMultipleTouchEnabled(true);
        Probe.setMultipleTouchEnabled(false);
        expect(JniHelper.multipleTouchRequests, List.of(List.of("1"), List.of("0")));
    }

    private static void takesAnyCallBack() {
        for (String[] texts : new String[][] {null, {}, {"💇", null}}) JniHelper.callBack(7, texts);
        expect(call(false, "BridgeTest", "echo", "still there"), List.of("still there"));
    }

    private static void letsGoOfEarlierRegistrations() {
        Probe.watch(new JniHelper(BridgeTest::dispatch)).nativeInit();
        new JniHelper((owner, method, texts) -> new String[] {owner, method}).nativeInit();
        expect(call(false, "类", "方法"), List.of("类", "方法"));

        Probe.watch(new JniHelper(BridgeTest::dispatch)).nativeInit();
        expect(Probe.register("has no accpetData"), false);
        expect(call(false, "BridgeTest", "echo"), UNREGISTERED);

        Probe.watch(new JniHelper(BridgeTest::dispatch)).nativeInit();
        JniHelper.nativeDestroy();
        expect(call(false, "BridgeTest", "echo"), UNREGISTERED);

        expect(new JniHelper(BridgeTest::dispatch).nativeInit(), true);
        expect(call(false, "BridgeTest", "echo", "again"), List.of("again"));
    }

    // What the bridge calls, directly or by way of the dispatcher.

    private static String[] dispatch(String className, String methodName, String[] arguments) {
        Probe.watch(className);
        return switch (Probe.watch(methodName)) {
            case "echo" -> echo(arguments);
            case "gaps" -> gaps(arguments);
            case "thread" -> thread(arguments);
            case "fail" -> fail(arguments);
            default -> nothing(arguments);
        };
    }

    static String[] echo(String[] arguments) {
        received = Stream.of(arguments).map(text -> new String(Probe.watch(text))).toList();
        return Probe.watch(Probe.watch(arguments).clone());
    }

    static String[] nothing(String[] arguments) {
        Probe.watch(arguments);
        return null;
    }

    static String[] gaps(String[] arguments) {
        return new String[] {"a", null, "\uDC00b\uD800"};
    }

    static String[] thread(String[] arguments) {
        Thread thread = Thread.currentThread();
        return new String[] {thread.getName(), thread.isDaemon() ? "daemon" : "user"};
    }

    static String[] fail(String[] arguments) {
        Probe.watch(arguments);
        throw Probe.watch(new IllegalStateException("on purpose"));
    }

    private static List<String> call(boolean isStatic, String owner, String method, String... texts) {
        return texts(Probe.call(isStatic, false, request(owner, method, texts)));
    }

    private static Object allocate(String className) {
        return Probe.allocate(className.getBytes(UTF_8));
    }

    private static byte[][] request(String className, String methodName, String... arguments) {
        return Stream.concat(Stream.of(className, methodName), Arrays.stream(arguments))
                .map(text -> text.getBytes(UTF_8))
                .toArray(byte[][]::new);
    }

    private static List<String> texts(byte[][] answer) {
        return Stream.of(answer).map(bytes -> new String(bytes, UTF_8)).toList();
    }

    private static void expect(Object actual, Object expected) {
        if (!Objects.equals(actual, expected)) {
            throw new AssertionError("expected " + expected + " but got " + actual);
        }
    }
}
