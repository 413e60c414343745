#include "assetgen/sound/Speech.h"

#include <flite/flite.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>

#include "assetgen/sound/Notation.h"

extern "C" {
#include <flite/cst_cg.h>

cst_voice* register_cmu_us_slt(const char* folder);
}

namespace assetgen::sound {
namespace {

/// How far the voice's own melody strays from its mean pitch, as a share of that.
constexpr double kLiveliness = 0.13;
constexpr double kLiftSemitones = 4.5;
constexpr double kQuestionSemitones = 5;
/// Seconds that a lift takes to rise, and to fall again.
constexpr double kLiftWidth = 0.16;
constexpr double kSentenceGap = 0.2;
/// Seconds of the surrounding pauses that are kept, as soft consonants reach into them.
constexpr double kMargin = 0.04;
constexpr double kBoomHertz = 700;
constexpr float kBoomCut = 0.85f;

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

struct Sentence {
    std::string text;
    /// In lower case, as Flite names words.
    std::set<std::string> lifted;
};

/// A smooth rise and fall of pitch.
struct Lift {
    double time;
    double semitones;
};

std::vector<Sentence> sentencesOf(const std::string& text) {
    std::vector<Sentence> sentences(1);
    for (std::string word : split(text, ' ')) {
        if (std::erase(word, '*') > 0) {
            std::string name;
            for (const unsigned char letter : word) {
                if (std::isalpha(letter)) name += static_cast<char>(std::tolower(letter));
            }
            sentences.back().lifted.insert(name);
        }
        sentences.back().text += " " + word;
        if (word.find_first_of(".!?") != word.npos) sentences.emplace_back();
    }
    if (sentences.back().text.empty()) sentences.pop_back();
    return sentences;
}

/// When the first word begins and the last one ends.
std::pair<double, double> spokenSpan(const cst_utterance& utterance) {
    cst_relation* segments = utt_relation(&utterance, "Segment");
    return {ffeature_float(relation_head(segments), "end"),
            ffeature_float(relation_tail(segments), "p.end")};
}

std::vector<Lift> liftsOf(const Sentence& sentence, const cst_utterance& utterance) {
    std::vector<Lift> lifts;
    std::set<std::string> waiting = sentence.lifted;
    for (const cst_item* syllable = relation_head(utt_relation(&utterance, "Syllable")); syllable;
         syllable = item_next(syllable)) {
        if (ffeature_int(syllable, "stress") == 0) continue;
        if (waiting.erase(ffeature_string(syllable, "R:SylStructure.parent.name")) == 0) continue;
        const double start = ffeature_float(syllable, "R:SylStructure.daughter.R:Segment.p.end");
        const double end = ffeature_float(syllable, "R:SylStructure.daughtern.end");
        lifts.push_back({(start + end) / 2, kLiftSemitones});
    }
    if (!waiting.empty()) throw std::runtime_error("can't stress \"" + *waiting.begin() + "\"");
    if (sentence.text.ends_with('?')) {
        lifts.push_back({spokenSpan(utterance).second, kQuestionSemitones});
    }
    return lifts;
}

/// Bends the pitch, which is the first channel of the voice's parameters.
void applyLifts(cst_track& track, double frameSeconds, const std::vector<Lift>& lifts) {
    for (int frame = 0; frame < track.num_frames; ++frame) {
        for (const Lift& lift : lifts) {
            const double distance = (frame * frameSeconds - lift.time) / kLiftWidth;
            track.frames[frame][0] *= ratioOf(lift.semitones * std::exp(-distance * distance));
        }
    }
}

/// Makes Flite stop once it has planned an utterance, as its pitch is still to be changed.
int stopAtOnce(const cst_wave*, int, int, int, cst_audio_streaming_info*) {
    return CST_AUDIO_STREAM_STOP;
}

cst_voice* loadVoice() {
    flite_init();
    cst_voice* voice = register_cmu_us_slt(nullptr);
    cst_audio_streaming_info* streaming = new_audio_streaming_info();
    streaming->asc = stopAtOnce;
    feat_set(voice->features, "streaming_info", audio_streaming_info_val(streaming));
    return voice;
}

/// The sentence at Flite's own sample rate.
struct Take {
    Signal signal;
    double rate;
};

Take record(const Sentence& sentence, double hertz, double stretch) {
    // Flite has one voice object, and draws its breath noise from rand().
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    static cst_voice* const voice = loadVoice();
    std::srand(1);

    feat_set_float(voice->features, "int_f0_target_mean", hertz);
    feat_set_float(voice->features, "int_f0_target_stddev", hertz * kLiveliness);
    feat_set_float(voice->features, "duration_stretch", stretch);
    const Owned<cst_utterance> utterance(flite_synth_text(sentence.text.c_str(), voice),
                                         delete_utterance);
    if (!utterance) throw std::runtime_error("can't speak \"" + sentence.text + "\"");

    const auto feature = [&](const char* name) { return feat_val(utterance->features, name); };
    cst_cg_db* model = val_cg_db(feature("cg_db"));
    const Owned<cst_track> track(mlpg(val_track(feature("param_track")), model), delete_track);
    applyLifts(*track, model->frame_advance, liftsOf(sentence, *utterance));
    const Owned<cst_wave> wave(
        mlsa_resynthesis(track.get(), val_track(feature("str_track")), model, nullptr,
                         /*coefficients to skip=*/0),
        delete_wave);

    const auto sampleAt = [&](double time) {
        return wave->samples +
               std::clamp(static_cast<int>(time * wave->sample_rate), 0, wave->num_samples);
    };
    const auto [start, end] = spokenSpan(*utterance);
    return {Signal(sampleAt(start - kMargin), sampleAt(end + kMargin)),
            static_cast<double>(wave->sample_rate)};
}

/// The voice has most of its power in its lowest partial, which a small speaker can't play and
/// which carries no words. This turns that partial down.
void brighten(Signal& speech) {
    const auto follow = static_cast<float>(1 - std::exp(-kTurn * kBoomHertz / kSampleRate));
    float boom = 0;
    for (float& sample : speech) {
        boom += follow * (sample - boom);
        sample -= kBoomCut * boom;
    }
}

}  // namespace

Signal speak(const std::string& text, const Source& speaker) {
    allowKeys(speaker, {"pitch", "youth", "pace"});
    // Playing a take faster raises its formants, as a smaller throat does. The take is recorded
    // lower and slower to make up for it.
    const double youth = speaker.at("youth");
    const double hertz = speaker.at("pitch").get<double>() / youth;
    const double stretch = youth / speaker.at("pace").get<double>();

    Signal speech;
    for (const Sentence& sentence : sentencesOf(text)) {
        const Take take = record(sentence, hertz, stretch);
        Signal spoken = upsample(take.signal, take.rate * youth);
        fadeIn(spoken, kMargin / 2);
        trimTail(spoken);
        if (!speech.empty()) speech.resize(speech.size() + samplesIn(kSentenceGap));
        speech.insert(speech.end(), spoken.begin(), spoken.end());
    }
    brighten(speech);
    const float peak = peakOf(speech);
    for (float& sample : speech) {
        sample /= peak;
    }
    return speech;
}

}  // namespace assetgen::sound
