/*
 * Converts text in both directions between UTF-8 strings and Java strings, one character at a
 * time. Text going to Java is split by takeCharacter and regrouped into UTF-16 units by toUtf16;
 * text coming back is copied out of the JVM, paired up by toUtf8 and written by appendCharacter.
 * The array functions apply the same conversions element by element and release local references
 * as they go. toJniName shares the decoder but writes surrogates singly, as modified UTF-8 wants.
 * No state is kept between calls.
 */
#include "Classes/frame/JavaText.h"

#include <array>
#include <bit>
#include <string_view>

namespace {

using Utf16 = std::vector<jchar>;

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;

// UTF-16 writes a character from U+10000 on as a high and a low surrogate of ten bits each.
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogateRange = 0x400;

// UTF-8 follows a lead byte with up to three bytes of six bits each.
constexpr unsigned kTailMark = 0x80;
constexpr unsigned kTailMask = 0x3F;
constexpr int kTailBits = 6;
/// By the number of tail bytes: the lead byte's mark, and the first character that needs so many.
constexpr std::array<unsigned, 4> kLeadMarks{0x00, 0xC0, 0xE0, 0xF0};
constexpr std::array<char32_t, 4> kFirstWithTails{0, 0x80, 0x800, kFirstPaired};

bool isAmong(char32_t surrogates, char32_t unit) {
    return unit >= surrogates && unit < surrogates + kSurrogateRange;
}

bool isSurrogate(char32_t unit) {
    return isAmong(kHighSurrogates, unit) || isAmong(kLowSurrogates, unit);
}

/// Takes the first character off a text that is not empty.
char32_t takeCharacter(std::string_view& utf8) {
    const auto lead = static_cast<unsigned char>(utf8.front());
    utf8.remove_prefix(1);
    if (lead < kTailMark) return lead;
    // The run of leading one bits counts the whole sequence, so 0xE2 (1110 0010) has three and
    // gives two tails. A stray tail byte such as 0x82 gives zero tails, and 0xF8 gives four; both
    // are rejected before the tables are indexed.
    const std::size_t tails = std::countl_one(lead) - 1;
    if (tails == 0 || tails >= kLeadMarks.size()) return kReplacement;

    char32_t character = lead & ~kLeadMarks[tails];
    for (std::size_t i = 0; i < tails; ++i) {
        // A text that ends in mid-character reads as a zero byte, which lacks the tail mark and so
        // takes the same exit as a wrong byte.
        const unsigned tail = utf8.empty() ? 0 : static_cast<unsigned char>(utf8.front());
        // The byte that does not fit stays in the text and begins the next character: C3 41 gives
        // U+FFFD and then A.
        if ((tail & ~kTailMask) != kTailMark) return kReplacement;
        character = character << kTailBits | (tail & kTailMask);
        utf8.remove_prefix(1);
    }
    // The lower bound refuses characters written longer than needed: C0 80 decodes to 0, below the
    // 0x80 that one tail requires. All its bytes are already consumed, so it yields a single
    // U+FFFD.
    const bool inRange = character >= kFirstWithTails[tails] && character <= kLastCharacter;
    return inRange && !isSurrogate(character) ? character : kReplacement;
}

void appendCharacter(std::string& utf8, char32_t character) {
    // Starts from the longest form and steps down; the first entry is 0, which ends the search at
    // the latest. U+20AC is below 0x10000 but not below 0x800, so it takes two tails and comes out
    // as E2 82 AC.
    std::size_t tails = kFirstWithTails.size() - 1;
    while (character < kFirstWithTails[tails]) --tails;
    utf8 += static_cast<char>(kLeadMarks[tails] | character >> tails * kTailBits);
    while (tails-- > 0)
        utf8 += static_cast<char>(kTailMark | (character >> tails * kTailBits & kTailMask));
}

Utf16 toUtf16(std::string_view utf8) {
    Utf16 units;
    while (!utf8.empty()) {
        const char32_t character = takeCharacter(utf8);
        if (character < kFirstPaired) {
            units.push_back(character);
        } else {
            // U+1F600 less 0x10000 is 0xF600; dividing by 0x400 gives 0x3D and leaves 0x200, hence
            // the units D83D DE00.
            units.push_back(kHighSurrogates + (character - kFirstPaired) / kSurrogateRange);
            units.push_back(kLowSurrogates + (character - kFirstPaired) % kSurrogateRange);
        }
    }
    return units;
}

std::string toUtf8(const Utf16& units) {
    std::string utf8;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        if (isAmong(kHighSurrogates, character) && i + 1 < units.size() &&
            isAmong(kLowSurrogates, units[i + 1])) {
            // The increment consumes the low surrogate, so the loop does not meet it again as an
            // unpaired one.
            character = kFirstPaired + (character - kHighSurrogates) * kSurrogateRange +
                        (units[++i] - kLowSurrogates);
        }
        appendCharacter(utf8, isSurrogate(character) ? kReplacement : character);
    }
    return utf8;
}

std::string fromJavaString(JNIEnv& env, jstring string) {
    const jsize length = string ? env.GetStringLength(string) : 0;
    Utf16 units(length);
    if (length > 0) env.GetStringRegion(string, 0, length, units.data());
    return toUtf8(units);
}

}  // namespace

jstring toJavaString(JNIEnv& env, const std::string& text) {
    const Utf16 units = toUtf16(text);
    // The data pointer of an empty vector may be null, so an empty text does not go through
    // NewString.
    if (units.empty()) return env.NewStringUTF("");
    return env.NewString(units.data(), static_cast<jsize>(units.size()));
}

jobjectArray toJavaStrings(JNIEnv& env, const std::vector<std::string>& texts) {
    const auto count = static_cast<jsize>(texts.size());
    jclass stringClass = env.FindClass("java/lang/String");
    // A failed class look-up leaves the array null, which also keeps the loop below from running.
    jobjectArray strings = stringClass ? env.NewObjectArray(count, stringClass, nullptr) : nullptr;
    env.DeleteLocalRef(stringClass);
    for (jsize i = 0; strings && i < count; ++i) {
        jstring string = toJavaString(env, texts[i]);
        if (!string) {
            env.DeleteLocalRef(strings);
            return nullptr;
        }
        env.SetObjectArrayElement(strings, i, string);
        // Local references are a limited resource until control returns to Java, so each string's
        // is released once the array holds it.
        env.DeleteLocalRef(string);
    }
    return strings;
}

std::vector<std::string> fromJavaStrings(JNIEnv& env, jobjectArray strings) {
    const jsize count = strings ? env.GetArrayLength(strings) : 0;
    std::vector<std::string> texts;
    for (jsize i = 0; i < count; ++i) {
        jobject string = env.GetObjectArrayElement(strings, i);
        texts.push_back(fromJavaString(env, static_cast<jstring>(string)));
        env.DeleteLocalRef(string);
    }
    return texts;
}

std::string toJniName(const std::string& name) {
    std::string modified;
    // Units are encoded one by one, without joining pairs: U+1F600 becomes the six bytes ED A0 BD
    // ED B8 80 instead of four.
    for (const jchar unit : toUtf16(name)) {
        // Written as two bytes, a zero character cannot end the C string that JNI reads.
        if (unit == 0) {
            modified += "\xC0\x80";
        } else {
            appendCharacter(modified, unit);
        }
    }
    return modified;
}
