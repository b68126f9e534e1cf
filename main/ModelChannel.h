#pragma once
// The window numbers its channels 0-6 (InA, InB, Out1-Out5); the model and
// the commands address them as (side, channel): the inputs on side 0, the
// outputs on side 1.

struct ModelChannel {
    unsigned side = 0;
    unsigned channel = 0;
};

inline ModelChannel ModelChannelOf(int c)
{
    if (c < 2) {
        return {0, static_cast<unsigned>(c)};
    }
    return {1, static_cast<unsigned>(c - 2)};
}

// The window's channels 0-6.
constexpr int kWindowChannels = 7;

inline bool IsChannel(int c) { return c >= 0 && c < kWindowChannels; }
