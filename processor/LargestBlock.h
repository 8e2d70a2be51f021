#pragma once

// The largest announced block size honoured. Room for blocks up to the announced
// size is reserved at switch-on, so that they allocate nothing on the audio
// thread; an announcement above this (absurd, or a host's mistake) reserves only
// this much, and longer blocks grow the room as they come.
constexpr int largestAnnouncedBlockSize = 1 << 20;
