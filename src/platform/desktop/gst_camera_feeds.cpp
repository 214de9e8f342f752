/*
 * Turns GStreamer video sources into camera feeds that hand over tightly packed RGB pictures. A
 * thread started by the GstCameraFeeds constructor fills a Listing; devices() and open() join it
 * before they read, so GStreamer's start has been settled before open() builds anything. open()
 * looks up the name, links source, converter and sink into a pipeline and gives that to a GstFeed.
 * From play() on, the sink's callback copies samples with pictureOf on a streaming thread and
 * passes them to deliver(), until stop() brings the pipeline down.
 */
#include "platform/desktop/gst_camera_feeds.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

constexpr const char* kTestPattern = "Test pattern";

bool initGstreamer() {
    // The static's initialiser runs once even if several threads arrive together, so a failed
    // start is logged once and remembered, not tried again.
    static const bool ready = [] {
        GError* error = nullptr;
        if (gst_init_check(nullptr, nullptr, &error)) return true;
        log::warn(str("camera: GStreamer does not start: ", error ? error->message : "unknown reason"));
        if (error) g_error_free(error);
        return false;
    }();
    return ready;
}

// One sample into a tight RGB picture, rows as the camera sends them.
std::optional<Image> pictureOf(GstSample* sample) {
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (!caps || !buffer || !gst_video_info_from_caps(&info, caps)) return std::nullopt;
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) return std::nullopt;
    Image picture;
    picture.width = GST_VIDEO_FRAME_WIDTH(&frame);
    picture.height = GST_VIDEO_FRAME_HEIGHT(&frame);
    picture.channels = 3;
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height) * 3);
    const auto* source = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
    // GStreamer may pad rows, so the source advances by stride and the target by row: at a width
    // of 638 a row holds 638 * 3 = 1914 bytes, while the default RGB layout rounds the stride up
    // to 1916. A single memcpy of the whole frame would slant the picture.
    const size_t stride = size_t(GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0));
    const size_t row = size_t(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.pixels.data() + size_t(y) * row, source + size_t(y) * stride, row);
    gst_video_frame_unmap(&frame);
    return picture;
}

class GstFeed final : public CameraFeed {
public:
    // Takes over the caller's reference to the pipeline; the sink is only borrowed, since the
    // pipeline owns it. Both callbacks keep a raw this, so the object must stay at its address and
    // outlive the streaming.
    GstFeed(std::string device, GstElement* pipeline, GstElement* sink)
        : CameraFeed(std::move(device)), pipeline_(pipeline) {
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = &GstFeed::onSample;
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
        GstBus* bus = gst_element_get_bus(pipeline_);
        gst_bus_set_sync_handler(bus, &GstFeed::onMessage, this, nullptr);
        gst_object_unref(bus);
    }
    ~GstFeed() override {
        stop();
        gst_object_unref(pipeline_);
    }

    void play() override {
        if (playing_) return;
        // Set before the state change and kept when that fails, so that stop() still takes the
        // pipeline to NULL, the state GStreamer demands before an element is freed.
        playing_ = true;
        if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
            log::warn(str("camera '", deviceName(), "': the feed does not start"));
    }
    // Waits for the streaming thread to finish its sample; no callback runs after this.
    void stop() override {
        if (!playing_) return;
        playing_ = false;
        gst_element_set_state(pipeline_, GST_STATE_NULL);
    }
    bool isPlaying() const override { return playing_; }

private:
    static GstFlowReturn onSample(GstAppSink* sink, gpointer self) {
        GstSample* sample = gst_app_sink_pull_sample(sink);
        // Null means the stream has ended or the sink is stopping. A sample that cannot be mapped
        // is skipped further down, and the answer stays OK so that one bad picture does not end
        // the stream.
        if (!sample) return GST_FLOW_OK;
        if (auto picture = pictureOf(sample)) static_cast<GstFeed*>(self)->deliver(std::move(*picture));
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }
    // Runs on whichever thread posts the message. Dropping messages here keeps them from piling up
    // on a bus that nobody reads, and a sync handler that answers GST_BUS_DROP has to release the
    // message itself.
    static GstBusSyncReply onMessage(GstBus*, GstMessage* message, gpointer self) {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            log::warn(str("camera '", static_cast<GstFeed*>(self)->deviceName(),
                          "': ", error ? error->message : "stream error"));
            if (error) g_error_free(error);
        }
        gst_message_unref(message);
        return GST_BUS_DROP;
    }

    GstElement* pipeline_;
    bool playing_ = false;
};

GstElement* testPatternSource(int width, int height, int fps) {
    GstElement* bin = gst_bin_new(nullptr);
    GstElement* pattern = gst_element_factory_make("videotestsrc", nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    if (!pattern || !filter) {
        if (pattern) gst_object_unref(pattern);
        if (filter) gst_object_unref(filter);
        gst_object_unref(bin);
        return nullptr;
    }
    // A live source paces itself by the clock; because open() turns the sink's sync off, a
    // non-live pattern would produce frames as fast as the processor allows instead of at fps.
    g_object_set(pattern, "is-live", TRUE, nullptr);
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, width, "height", G_TYPE_INT,
                                        height, "framerate", GST_TYPE_FRACTION, fps, 1, nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    gst_bin_add_many(GST_BIN(bin), pattern, filter, nullptr);
    gst_element_link(pattern, filter);
    // Elements inside a bin cannot be linked directly from outside, so a ghost pad exposes the
    // filter's output as the bin's own, and open() can link the bin like a device's element.
    GstPad* out = gst_element_get_static_pad(filter, "src");
    gst_element_add_pad(bin, gst_ghost_pad_new("src", out));
    gst_object_unref(out);
    return bin;
}

}  // namespace

struct GstCameraFeeds::Listing {
    std::vector<CameraDeviceInfo> infos;
    std::vector<GstDevice*> devices;  // in the order of infos, after the test pattern if any
    ~Listing() {
        for (GstDevice* device : devices)
            gst_object_unref(device);
    }
};

namespace {

void listDevices(bool withTestPattern, std::vector<CameraDeviceInfo>& infos,
                 std::vector<GstDevice*>& devices) {
    if (!initGstreamer()) return;
    if (withTestPattern) infos.push_back({kTestPattern, false});
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    GList* found = gst_device_monitor_get_devices(monitor);
    for (GList* item = found; item; item = item->next) {
        auto* device = GST_DEVICE(item->data);
        gchar* name = gst_device_get_display_name(device);
        infos.push_back({name ? name : "Camera", false});
        devices.push_back(device);  // the list's reference moves here
        g_free(name);
    }
    g_list_free(found);
    gst_object_unref(monitor);
    log::info(str("camera: ", devices.size(), " device camera(s)",
                  withTestPattern ? " and the test pattern" : "",
                  infos.empty() ? "; photo mode shows its painted backgrounds" : ""));
}

}  // namespace

GstCameraFeeds::GstCameraFeeds(bool withTestPattern)
    : withTestPattern_(withTestPattern), listing_(std::make_unique<Listing>()) {
    lister_ = std::thread([this] { listDevices(withTestPattern_, listing_->infos, listing_->devices); });
}

GstCameraFeeds::~GstCameraFeeds() {
    // A std::thread destroyed while joinable ends the program, and the lister may still be writing
    // into listing_, so it has to finish first.
    if (lister_.joinable()) lister_.join();
}

std::unique_ptr<GstCameraFeeds> GstCameraFeeds::fromEnvironment() {
    const char* pattern = std::getenv("ATELIER_CAMERA_TEST_PATTERN");
    return std::make_unique<GstCameraFeeds>(pattern && std::string(pattern) == "1");
}

// The list is written only by the lister, and read only after it has been joined.
const GstCameraFeeds::Listing& GstCameraFeeds::listed() {
    if (lister_.joinable()) lister_.join();
    return *listing_;
}

std::vector<CameraDeviceInfo> GstCameraFeeds::devices() {
    return listed().infos;
}

std::unique_ptr<CameraFeed> GstCameraFeeds::open(const std::string& device, int width, int height, int fps) {
    const Listing& listing = listed();
    GstElement* source = nullptr;
    const size_t offset = withTestPattern_ ? 1 : 0;
    // infos may start with the test pattern while devices does not: with it, infos[2] belongs to
    // devices[1]. Among equal names the first whose source can be created wins. If GStreamer did
    // not start, both lists are empty and no source is made.
    for (size_t i = 0; i < listing.infos.size() && !source; ++i) {
        if (listing.infos[i].name != device) continue;
        source = i < offset ? testPatternSource(width, height, fps)
                            : gst_device_create_element(listing.devices[i - offset], nullptr);
    }
    if (!source) {
        log::warn(str("camera '", device, "': no such device, or it cannot be opened"));
        return nullptr;
    }
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!convert || !sink) {
        log::warn("camera: videoconvert or appsink is missing (gstreamer1.0-plugins-base)");
        // The elements are in no bin yet, so each is released by itself; after gst_bin_add_many,
        // releasing the pipeline releases them too.
        for (GstElement* e : {source, convert, sink})
            if (e) gst_object_unref(e);
        gst_object_unref(pipeline);
        return nullptr;
    }
    GstCaps* rgb = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGB", nullptr);
    gst_app_sink_set_caps(GST_APP_SINK(sink), rgb);
    gst_caps_unref(rgb);
    // Only the newest picture matters: old ones are dropped rather than queued.
    gst_app_sink_set_max_buffers(GST_APP_SINK(sink), 1);
    gst_app_sink_set_drop(GST_APP_SINK(sink), TRUE);
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, convert, sink, nullptr);
    if (!gst_element_link_many(source, convert, sink, nullptr)) {
        log::warn(str("camera '", device, "': the feed cannot be put together"));
        gst_object_unref(pipeline);
        return nullptr;
    }
    return std::make_unique<GstFeed>(device, pipeline, sink);
}

}  // namespace atelier
