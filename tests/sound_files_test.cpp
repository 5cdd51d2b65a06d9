// The built-in cues in res/, made by tools/make_sounds.py: the exact format the
// resource script embeds, and content that still sounds like each cue, so that a
// regenerated file which no longer fits is caught here rather than at the door.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Header fields as stored in the file, plus the decoded sound. An empty samples vector means
// load() could not decode the data, so tests must assert that it isn't empty before touching
// samples[0].
struct WavFile {
    size_t fileSize = 0;
    std::string riffId, waveId, fmtId, dataId;
    uint32_t riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataBytes = 0;
    uint16_t formatTag = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
    std::vector<std::vector<double>> samples; // one vector per channel, full scale is 1
};

// Reads the canonical 44-byte layout only: anything else fails the header test.
WavFile load(const std::string& name) {
    std::ifstream in(std::string(MORVICK_RES_DIR) + "/" + name, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    WavFile w;
    w.fileSize = b.size();
    // A missing file reads as zero bytes and ends here too. Only fileSize is set, so the header
    // checks fail on blank fields instead of reading past the buffer.
    if (b.size() < 44)
        return w;
    auto id = [&](size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
    // WAV numbers are little-endian, low byte first: 0x22 0x56 reads as 0x5622, which is 22050.
    auto u16 = [&](size_t at) { return uint16_t(b[at] | b[at + 1] << 8); };
    // The upper half is widened to unsigned 32 bits before the shift, since shifting it as a
    // signed int could run into the sign bit.
    auto u32 = [&](size_t at) { return uint32_t(u16(at) | uint32_t(u16(at + 2)) << 16); };
    w.riffId = id(0), w.riffSize = u32(4), w.waveId = id(8);
    w.fmtId = id(12), w.fmtSize = u32(16), w.formatTag = u16(20), w.channels = u16(22);
    w.sampleRate = u32(24), w.byteRate = u32(28), w.blockAlign = u16(32);
    w.bitsPerSample = u16(34), w.dataId = id(36), w.dataBytes = u32(40);

    const unsigned bytes = w.bitsPerSample / 8;
    // Zero channels would make the frame size zero, and a data size larger than the file would
    // send the decoding loop past the end of b.
    if (w.channels == 0 || (bytes != 1 && bytes != 2) || 44 + size_t(w.dataBytes) > b.size())
        return w;
    w.samples.resize(w.channels);
    // Each pass takes one interleaved frame, one sample per channel, and a trailing partial frame
    // is dropped, so the channels stay equally long. For cancel.wav, 3610 bytes at 2 per frame
    // give 1805 samples in each channel.
    for (size_t at = 44; at + w.channels * bytes <= 44 + size_t(w.dataBytes);) {
        for (auto& channel : w.samples) {
            // 8-bit PCM is unsigned around 128, 16-bit is signed.
            channel.push_back(bytes == 1 ? (b[at] - 128) / 128.0 : int16_t(u16(at)) / 32768.0);
            at += bytes;
        }
    }
    return w;
}

size_t frameAt(const WavFile& w, double seconds) {
    return std::min(w.samples[0].size(), size_t(std::lround(seconds * w.sampleRate)));
}

// Largest magnitude in the half-open range [from, to), or 0 when the range is empty.
double peak(const std::vector<double>& x, size_t from, size_t to) {
    double p = 0;
    for (size_t i = from; i < to; ++i)
        p = std::max(p, std::fabs(x[i]));
    return p;
}

double energy(const std::vector<double>& x, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i)
        e += x[i] * x[i];
    return e;
}

// The range must hold at least one sample, otherwise this divides zero by zero.
double rms(const std::vector<double>& x, size_t from, size_t to) {
    return std::sqrt(energy(x, from, to) / double(to - from));
}

// Power of each frequency bin k (k * rate / N Hz), Hann-windowed to keep leakage low.
std::vector<double> powerSpectrum(const std::vector<double>& x) {
    // A direct transform, quadratic in the length, which the short cues can afford. One period of
    // cosine and sine is tabulated once and then looked up for every bin.
    const size_t n = x.size();
    const double pi = std::acos(-1.0);
    std::vector<double> cosine(n), sine(n), windowed(n);
    for (size_t i = 0; i < n; ++i) {
        cosine[i] = std::cos(2 * pi * double(i) / double(n));
        sine[i] = std::sin(2 * pi * double(i) / double(n));
        // The Hann window reuses the cosine table: the weight is 0 at the first sample and 1
        // halfway through.
        windowed[i] = x[i] * (0.5 - 0.5 * cosine[i]);
    }
    // For real input the bins above n / 2 mirror those below, so they add nothing.
    std::vector<double> power(n / 2 + 1);
    for (size_t k = 0; k < power.size(); ++k) {
        double re = 0, im = 0;
        size_t phase = 0; // i * k, modulo n
        for (size_t i = 0; i < n; ++i) {
            re += windowed[i] * cosine[phase];
            im -= windowed[i] * sine[phase];
            // k is at most n / 2, so one subtraction is enough to bring the phase back below n and
            // keep the table lookup in range.
            phase += k;
            if (phase >= n)
                phase -= n;
        }
        power[k] = re * re + im * im;
    }
    return power;
}

double binHz(const WavFile& w, size_t k) {
    return double(k) * w.sampleRate / double(w.samples[0].size());
}

struct Expected {
    const char* file;
    uint16_t channels;
    uint32_t sampleRate;
    uint16_t bitsPerSample;
    uint16_t blockAlign;
    uint32_t byteRate;
    uint32_t dataBytes;
    size_t frames;
    size_t fileSize;
};

// The columns depend on each other. For count.wav, 1 channel of 16 bits makes a 2-byte block,
// 22050 * 2 = 44100 bytes per second, 4475 * 2 = 8950 data bytes, and 44 more for the header make
// 8994. Change a cue's length and the last three columns move together.
const Expected kFiles[] = {
    {"count.wav", 1, 22050, 16, 2, 44100, 8950, 4475, 8994},
    {"cancel.wav", 2, 11025, 8, 2, 22050, 3610, 1805, 3654},
    {"reset.wav", 1, 11025, 16, 2, 22050, 15142, 7571, 15186},
};

class SoundFileTest : public testing::TestWithParam<Expected> {};

TEST_P(SoundFileTest, HeaderIsPlainPcmWithOnlyFmtAndDataChunks) {
    const Expected& e = GetParam();
    const WavFile w = load(e.file);
    EXPECT_EQ(w.fileSize, e.fileSize);
    EXPECT_EQ(w.riffId, "RIFF");
    // The RIFF size leaves out its own 8 bytes, the id and the size field.
    EXPECT_EQ(w.riffSize, e.fileSize - 8);
    EXPECT_EQ(w.waveId, "WAVE");
    EXPECT_EQ(w.fmtId, "fmt ");
    EXPECT_EQ(w.fmtSize, 16u);
    // Format tag 1 is uncompressed integer PCM.
    EXPECT_EQ(w.formatTag, 1u);
    EXPECT_EQ(w.channels, e.channels);
    EXPECT_EQ(w.sampleRate, e.sampleRate);
    EXPECT_EQ(w.byteRate, e.byteRate);
    EXPECT_EQ(w.blockAlign, e.blockAlign);
    EXPECT_EQ(w.bitsPerSample, e.bitsPerSample);
    EXPECT_EQ(w.dataId, "data");
    EXPECT_EQ(w.dataBytes, e.dataBytes);
    ASSERT_FALSE(w.samples.empty());
    EXPECT_EQ(w.samples[0].size(), e.frames);
}

TEST_P(SoundFileTest, PeaksBelowMinusOneDbfsAndStartsAndEndsInSilence) {
    const WavFile w = load(GetParam().file);
    ASSERT_FALSE(w.samples.empty());
    for (size_t c = 0; c < w.samples.size(); ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        const std::vector<double>& x = w.samples[c];
        // -1 dBFS is about 0.891 of full scale.
        EXPECT_LE(peak(x, 0, x.size()), std::pow(10.0, -1.0 / 20));
        // Exact comparison works because silence decodes to exactly zero: byte 128 in 8-bit files,
        // 0 in 16-bit ones.
        EXPECT_EQ(x.front(), 0.0);
        EXPECT_EQ(x.back(), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltInCues, SoundFileTest, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<Expected>& info) {
                             // Test names can't contain a dot, so "count.wav" becomes "count".
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

TEST(SoundContentTest, CountIsASharpClickThenAMuchSofterOneAt120ms) {
    const WavFile w = load("count.wav");
    ASSERT_FALSE(w.samples.empty());
    const std::vector<double>& x = w.samples[0];
    const size_t end = x.size(), clickEnd = frameAt(w, 0.060);
    const double firstPeak = peak(x, 0, clickEnd);

    EXPECT_GT(energy(x, 0, clickEnd), 0.9 * energy(x, 0, end));
    // The search starts at 60 ms, past the first click, and stops at the first sample reaching 5%
    // of its peak. With no second click it runs to the end, about 203 ms, and the check below
    // fails.
    size_t second = clickEnd;
    while (second < end && std::fabs(x[second]) < 0.05 * firstPeak)
        ++second;
    EXPECT_NEAR(1000.0 * second / w.sampleRate, 120.0, 10.0) << "ms, onset of the second click";
    const double secondPeak = peak(x, second, frameAt(w, 0.160));
    EXPECT_GT(secondPeak, 0.05 * firstPeak);
    EXPECT_LT(secondPeak, 0.5 * firstPeak);
    EXPECT_LT(peak(x, frameAt(w, 0.160), end), 1e-3) << "silent after the second click";
}

TEST(SoundContentTest, CancelIsAnEvenBuzzBetween3500And4200HzOnBothChannels) {
    const WavFile w = load("cancel.wav");
    ASSERT_EQ(w.samples.size(), 2u);
    const std::vector<double>& left = w.samples[0];
    const std::vector<double>& right = w.samples[1];

    const std::vector<double> power = powerSpectrum(left);
    double inBand = 0, total = 0;
    for (size_t k = 0; k < power.size(); ++k) {
        total += power[k];
        if (binHz(w, k) >= 3500 && binHz(w, k) <= 4200)
            inBand += power[k];
    }
    EXPECT_GT(inBand, 0.95 * total);

    // Away from the short fades, 25 ms windows all come out at about the same level.
    const size_t window = frameAt(w, 0.025);
    double quietest = 1e9, loudest = 0;
    // Skips 10 ms at each end: with 110 frames off both sides and windows of 276, five whole
    // windows fit in the 1805 frames.
    for (size_t i = frameAt(w, 0.010); i + window <= left.size() - frameAt(w, 0.010); i += window) {
        quietest = std::min(quietest, rms(left, i, i + window));
        loudest = std::max(loudest, rms(left, i, i + window));
    }
    EXPECT_LT(loudest, 1.3 * quietest);

    std::vector<double> difference(left.size());
    for (size_t i = 0; i < left.size(); ++i)
        difference[i] = left[i] - right[i];
    // The channels may differ slightly, but what is left after subtracting them must stay under 5%
    // of the left channel's level.
    EXPECT_LT(rms(difference, 0, difference.size()), 0.05 * rms(left, 0, left.size()));
}

TEST(SoundContentTest, ResetIsTwoDecayingStrokesNear700HzThenSilence) {
    const WavFile w = load("reset.wav");
    ASSERT_FALSE(w.samples.empty());
    const std::vector<double>& x = w.samples[0];

    const std::vector<double> power = powerSpectrum(x);
    const size_t strongest = size_t(std::max_element(power.begin(), power.end()) - power.begin());
    EXPECT_NEAR(binHz(w, strongest), 700.0, 50.0);

    // A stroke starts wherever a 10 ms window is more than twice as loud as the one before.
    const size_t window = frameAt(w, 0.010);
    std::vector<double> onsets, levels;
    // Starting from silence lets the very first window count as an onset.
    double previous = 0;
    for (size_t i = 0; i + window <= x.size(); i += window) {
        const double level = rms(x, i, i + window);
        // The 0.01 floor keeps faint noise from counting as a stroke merely because it doubled.
        // Onsets fall on window starts, about 10 ms apart, hence the tolerances below.
        if (level > 0.01 && level > 2 * previous) {
            onsets.push_back(1000.0 * i / w.sampleRate);
            levels.push_back(level);
        }
        previous = level;
    }
    // Fatal, because the checks below index both onsets and both levels.
    ASSERT_EQ(onsets.size(), 2u);
    EXPECT_NEAR(onsets[0], 0.0, 10.0) << "ms";
    EXPECT_NEAR(onsets[1] - onsets[0], 240.0, 15.0) << "ms between the strokes";
    // Each stroke rings out: well down before the next one, and after the last.
    EXPECT_LT(rms(x, frameAt(w, 0.220), frameAt(w, 0.230)), 0.25 * levels[0]);
    // 0.460 s lies 220 ms after the second stroke's expected start at 240 ms, the same delay as
    // for the first stroke.
    EXPECT_LT(rms(x, frameAt(w, 0.460), frameAt(w, 0.470)), 0.25 * levels[1]);
    EXPECT_LT(peak(x, frameAt(w, 0.540), x.size()), 1e-3) << "silent from 0.54 s";
}

} // namespace
