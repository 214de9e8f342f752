// SnapshotWriter: encodes a captured picture as PNG and writes it to its file in the platform's
// background (a worker thread in a window), so that the frame loop only copies the pixels off the
// screen. The capture routine polls
// finished() once a frame; once it holds, written() says whether the file is there and
// takePicture() hands the pixels back, to be shown without reading the file again.
//
//     auto writer = SnapshotWriter::start(engine().platform(), std::move(*shot), file);
//     while (!writer->finished()) co_await nextFrame();
#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/image/image.h"

namespace atelier {

class Platform;

class SnapshotWriter {
public:
    // `texts` go into the file as PNG text chunks (the outfit the picture shows).
    static std::shared_ptr<SnapshotWriter> start(Platform& platform, Image picture,
                                                 std::filesystem::path file, std::vector<PngText> texts = {});

    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Only once finished: the file was written whole (it is never left half written).
    bool written() const { return written_; }
    // Only once finished: the pixels that were written, moved out.
    Image takePicture() { return std::move(picture_); }

    SnapshotWriter(Image picture, std::filesystem::path file, std::vector<PngText> texts);

private:
    void write();

    Image picture_;
    std::filesystem::path file_;
    std::vector<PngText> texts_;
    bool written_ = false;
    std::atomic<bool> finished_{false};
};

}  // namespace atelier
