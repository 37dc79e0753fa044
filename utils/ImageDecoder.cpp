/*
 * Turns the bytes of a PNG or JPEG file into pixels, either on the calling thread or in the
 * background. The format is chosen by the first bytes, and a failure comes back as text in the
 * image's error. Background jobs wait in one queue, which a single thread empties oldest first
 * using the same decode as direct callers. Each result is posted to the main-thread queue given
 * with its job, and the completion runs from there.
 */
#include "utils/ImageDecoder.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <csetjmp>
#include <cstdio> // before jpeglib.h, which uses FILE
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <jpeglib.h>

#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/PngDecoder.h"

namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kJpegSignature[] = {0xFF, 0xD8, 0xFF};

template <size_t N> bool startsWith(const std::vector<char>& bytes, const unsigned char (&signature)[N]) {
    // The length is tested first, so memcmp never reads past the end of a short or empty file.
    return bytes.size() >= N && std::memcmp(bytes.data(), signature, N) == 0;
}

void decodePng(const std::vector<char>& bytes, int maxSide, ImageDecoder::Image& out) {
    if (!engine::decodePng(bytes.data(), bytes.size(), maxSide, out.width, out.height, out.pixels,
                           out.error)) {
        out.width = out.height = 0;
    }
}

// libjpeg reports fatal errors through a callback that must not return: it jumps back into
// readJpeg. Everything the jump crosses lives here, reached through a pointer, so no value that
// libjpeg changed is lost to the jump.
struct JpegReader {
    jpeg_decompress_struct info{};
    // info.err points at this, so the two live in one struct and last equally long.
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    auto* reader = static_cast<JpegReader*>(info->client_data);
    // The text is kept in the reader because the code after the jump builds the error from it.
    info->err->format_message(info, reader->message);
    std::longjmp(reader->failed, 1);
}

// Warnings (stray bytes, a truncated tail that libjpeg pads) do not stop the decode; keep them off
// standard error.
void onJpegMessage(j_common_ptr) {}

void readJpeg(JpegReader& reader, const std::vector<char>& bytes, int maxSide, ImageDecoder::Image& out) {
    // The error manager and client_data are set before jpeg_create_decompress, since that call can
    // already report an error.
    reader.info.err = jpeg_std_error(&reader.errors);
    reader.errors.error_exit = onJpegError;
    reader.errors.output_message = onJpegMessage;
    reader.info.client_data = &reader;
    // Gives 0 on the first pass and 1 after a jump from onJpegError. The jump may come before the
    // decompressor is fully created; destroying it then still works because info starts zeroed.
    if (setjmp(reader.failed)) {
        jpeg_destroy_decompress(&reader.info);
        out.pixels.clear();
        out.width = out.height = 0;
        out.error = "broken JPEG: ";
        out.error += reader.message;
        return;
    }
    jpeg_create_decompress(&reader.info);
    jpeg_mem_src(&reader.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&reader.info, TRUE);
    // Checked before the pixels are allocated, so a small file cannot ask for a huge buffer.
    out.error = engine::imageSizeRefusal(reader.info.image_width, reader.info.image_height, maxSide);
    // A refusal is an ordinary return that does not pass through the setjmp branch, so the
    // decompressor is freed here as well.
    if (!out.ok()) {
        jpeg_destroy_decompress(&reader.info);
        return;
    }
    // Must stand between reading the header, which picks a default, and the start of decoding. It
    // gives four bytes a pixel, which rowBytes relies on.
    reader.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&reader.info);
    // Widened before multiplying. An image of 1000 x 500 has rows of 4000 bytes and 2,000,000
    // bytes in all.
    const size_t rowBytes = static_cast<size_t>(reader.info.output_width) * 4;
    out.pixels.resize(rowBytes * reader.info.output_height);
    while (reader.info.output_scanline < reader.info.output_height) {
        JSAMPROW row = out.pixels.data() + rowBytes * reader.info.output_scanline;
        jpeg_read_scanlines(&reader.info, &row, 1);
    }
    out.width = static_cast<int>(reader.info.output_width);
    out.height = static_cast<int>(reader.info.output_height);
    jpeg_finish_decompress(&reader.info);
    jpeg_destroy_decompress(&reader.info);
}

struct DecodeJob {
    std::vector<char> bytes;
    int maxSide;
    // Not owned; it must stay alive until the worker has posted this job's result.
    engine::MainThreadQueue* queue;
    ImageDecoder::Completion done;
};

// The decoder's thread. Never destroyed: the thread waits for work until the process ends.
struct DecodeWorker {
    DecodeWorker() : thread([this] { run(); }) {}

    void post(DecodeJob job) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.push_back(std::move(job));
        }
        // Called after the lock is released, so the woken thread does not run straight into a held
        // mutex.
        wake.notify_one();
    }

    void run() {
        for (;;) {
            DecodeJob job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The condition covers both a wake-up without cause and a job posted before the
                // thread began to wait.
                wake.wait(lock, [this] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Runs without the lock, so post() does not wait for a long decode.
            ImageDecoder::Image image = ImageDecoder::decode(job.bytes, job.maxSide);
            job.queue->post(
                [done = std::move(job.done), image = std::move(image)]() mutable { done(std::move(image)); });
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<DecodeJob> jobs;
    // Declared last on purpose: members are built in this order, and run() uses the mutex, the
    // condition and the queue as soon as the thread starts.
    std::thread thread;
};

} // namespace

ImageDecoder::Image ImageDecoder::decode(const std::vector<char>& bytes, int maxSide) {
    Image image;
    // A caller can lower the limit but not raise it above kMaxSide.
    maxSide = std::min(maxSide, kMaxSide);
    if (bytes.size() > kMaxFileBytes) {
        image.error = "file of " + std::to_string(bytes.size()) + " bytes is too large";
    } else if (startsWith(bytes, kPngSignature)) {
        decodePng(bytes, maxSide, image);
    } else if (startsWith(bytes, kJpegSignature)) {
        // Lives in this frame, outside the function that calls setjmp, so its contents are intact
        // after a jump.
        JpegReader reader;
        readJpeg(reader, bytes, maxSide, image);
    } else {
        image.error = "neither PNG nor JPEG";
    }
    return image;
}

void ImageDecoder::decodeAsync(std::vector<char> bytes, int maxSide, engine::MainThreadQueue* queue,
                               Completion done) {
    assert(queue && done && "decodeAsync needs a queue and a completion");
    // The first call starts the thread and later calls share it; initialising a static local is
    // thread-safe. Since the worker is never deleted, no destructor meets a thread that is still
    // running, which would end the process.
    static DecodeWorker* worker = new DecodeWorker();
    worker->post({std::move(bytes), maxSide, queue, std::move(done)});
}
