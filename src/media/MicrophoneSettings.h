#pragma once

// How a microphone's sound is treated before it is sent, in the terms of a publishing
// microphone: gain on the 0..100 scale where 50 leaves the level as captured, silence
// level on the activity scale (0: every frame counts as sound).
struct MicrophoneSettings {
    bool echoSuppression = true;
    int noiseSuppressionDb = -30;
    bool automaticGain = false;
    int gain = 30;
    int silenceLevel = 0;
    int silenceTimeoutMs = 2000;
};
