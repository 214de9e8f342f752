#include "photo/snapshot_writer.h"

#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "engine/scene/platform.h"

namespace atelier {

SnapshotWriter::SnapshotWriter(Image picture, std::filesystem::path file, std::vector<PngText> texts)
    : picture_(std::move(picture)), file_(std::move(file)), texts_(std::move(texts)) {}

std::shared_ptr<SnapshotWriter> SnapshotWriter::start(Platform& platform, Image picture,
                                                      std::filesystem::path file,
                                                      std::vector<PngText> texts) {
    auto writer = std::make_shared<SnapshotWriter>(std::move(picture), std::move(file), std::move(texts));
    // The job holds the writer too: a capture that is given up does not free it under the thread.
    platform.runInBackground([writer] { writer->write(); });
    return writer;
}

void SnapshotWriter::write() {
    files::createDirectories(file_.parent_path());
    // The file is RGB whatever the screen read gave (an opaque read may keep four channels).
    const std::vector<std::uint8_t> bytes = encodePng(picture_, texts_, true);
    written_ = !bytes.empty() && files::writeAtomically(file_, bytes);
    finished_.store(true, std::memory_order_release);
}

}  // namespace atelier
