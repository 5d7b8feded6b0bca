/*
 * Each deleter hands its pointer to the matching FFmpeg release call, and unique_ptr runs it on
 * destruction or reset, though not for null.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

// Owning pointers for the FFmpeg objects the codecs keep, so every exit path frees them.
struct AvCodecContextFree {
    // The free call takes the pointer's address and nulls it, which here clears just the
    // parameter's own copy.
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct AvFrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct AvPacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwrContextFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct SwsContextFree {
    // Takes the pointer itself, not its address.
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

using AvCodecContextPtr = std::unique_ptr<AVCodecContext, AvCodecContextFree>;
using AvFramePtr = std::unique_ptr<AVFrame, AvFrameFree>;
using AvPacketPtr = std::unique_ptr<AVPacket, AvPacketFree>;
using SwrContextPtr = std::unique_ptr<SwrContext, SwrContextFree>;
using SwsContextPtr = std::unique_ptr<SwsContext, SwsContextFree>;
