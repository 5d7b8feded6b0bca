#include "rtmp/ChunkReader.h"

#include <cstddef>
#include <cstdint>

// Feeds the chunk reader in slices whose sizes come from the input itself, so that
// headers and payloads are cut at every place a socket could cut them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ChunkReader reader;
    RtmpMessage message;
    size_t at = 0;
    while (at < size) {
        const size_t slice = 1 + data[at] % 64;
        const size_t n = slice < size - at ? slice : size - at;
        reader.append(QByteArrayView(reinterpret_cast<const char*>(data + at), qsizetype(n)));
        at += n;
        while (reader.next(message) == ChunkReader::Result::Message) {
            if (message.payload.size() > qsizetype(ChunkReader::MaxMessageSize))
                __builtin_trap();
        }
        if (reader.failed())
            break;
    }
    return 0;
}
