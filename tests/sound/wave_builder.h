// Wave files of the tests' own making, byte by byte: the pieces (chunks, a
// format chunk of any fields) for files broken on purpose, and whole files
// holding a quiet tone in any layout the game plays. Used by the wave
// reader's tests and the sound player's.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tavelkorn::testing::wavefile {

using Bytes = std::vector<std::uint8_t>;

inline void PutLe(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// A chunk: its id, its size (or the size it claims), its body and the pad
// byte an odd body takes.
inline Bytes Chunk(const char* id, const Bytes& body, std::uint32_t claimed = 0) {
    Bytes out(id, id + 4);
    PutLe(out, claimed ? claimed : body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
    return out;
}

// The fields of a format chunk.
struct Header {
    int tag = 1;  // 1 integer PCM, 3 float, anything else a codec we don't play
    int channels = 1;
    std::uint32_t rate = 44100;
    int bits = 16;
    int container = 0;        // bytes per sample; 0: from bits
    bool extensible = false;  // the WAVE_FORMAT_EXTENSIBLE header
    int blockAlign = 0;       // 0: channels x container
};

// The body of a format chunk.
inline Bytes Fmt(const Header& h) {
    const int bytes = h.container ? h.container : (h.bits + 7) / 8;
    const int align = h.blockAlign ? h.blockAlign : h.channels * bytes;
    Bytes fmt;
    PutLe(fmt, h.extensible ? 0xFFFE : std::uint64_t(h.tag), 2);
    PutLe(fmt, std::uint64_t(h.channels), 2);
    PutLe(fmt, h.rate, 4);
    PutLe(fmt, h.rate * std::uint64_t(align), 4);
    PutLe(fmt, std::uint64_t(align), 2);
    PutLe(fmt, std::uint64_t(h.bits), 2);
    if (h.extensible) {
        PutLe(fmt, 22, 2);
        PutLe(fmt, std::uint64_t(h.bits), 2);
        PutLe(fmt, h.channels == 2 ? 3 : 4, 4);  // the speakers: front left and right, or centre
        PutLe(fmt, std::uint64_t(h.tag), 2);
        const std::uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), tail, tail + 14);
    }
    return fmt;
}

// A RIFF file of WAVE type holding the chunks, in order.
inline Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out{'R', 'I', 'F', 'F'};
    PutLe(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A whole wave file: a sine tone in the layout of its header.
struct Layout {
    Header header;
    int frames = 2205;
    double hz = 440;
    double level = 0.25;     // of full scale
    bool dataFirst = false;  // the data chunk ahead of the format chunk
    bool oddChunk = false;   // an odd-sized chunk (with its pad byte) ahead
};

inline Bytes MakeWave(const Layout& w) {
    const Header& h = w.header;
    const int bytes = (h.bits + 7) / 8;
    Bytes data;
    for (int f = 0; f < w.frames; ++f) {
        const double v = w.level * std::sin(2 * M_PI * w.hz * f / h.rate);
        for (int c = 0; c < h.channels; ++c) {
            if (h.tag == 3 && h.bits == 32) {
                const float x = float(v);
                std::uint32_t u;
                std::memcpy(&u, &x, 4);
                PutLe(data, u, 4);
            } else if (h.tag == 3) {
                std::uint64_t u;
                std::memcpy(&u, &v, 8);
                PutLe(data, u, 8);
            } else if (bytes == 1) {
                PutLe(data, std::uint64_t(128 + std::lround(v * 127)), 1);
            } else {
                const std::int64_t full = std::llround(v * double((std::int64_t(1) << (h.bits - 1)) - 1));
                PutLe(data, std::uint64_t(full), bytes);
            }
        }
    }
    std::vector<Bytes> chunks;
    if (w.oddChunk) chunks.push_back(Chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'o'}));
    if (w.dataFirst) {
        chunks.push_back(Chunk("data", data));
        chunks.push_back(Chunk("fmt ", Fmt(h)));
    } else {
        chunks.push_back(Chunk("fmt ", Fmt(h)));
        chunks.push_back(Chunk("data", data));
    }
    return Riff(chunks);
}

}  // namespace tavelkorn::testing::wavefile
