// The least a game on this machine can do, for tools/measure.sh to set the
// game's figures beside: a window of the game's kind that is only cleared and
// swapped, frame after frame, with no picture, text or sound of its own.
//
//   emptywindow [--size W H] [--frames N] [--rate FPS] [--sound]
//
// --size opens a W x H window (default 640 x 480); --frames ends after N
// frames (default 3000); --rate holds the loop to FPS frames a second by
// sleeping between swaps, as a game that keeps to a refresh rate does (0, the
// default, draws as fast as swaps return); --sound also opens the default
// sound device, as the game does at its start. Swaps never wait for the
// display. Prints the frames drawn, the average frame rate and the frame time
// that only the slowest 1 % of frames reach, as the timed battle prints them.
#include <AL/alc.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Options {
    int width = 640;
    int height = 480;
    int frames = 3000;
    double rate = 0.0;
    bool sound = false;
};

bool readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const auto takes = [&](int count) { return i + count < argc; };
        if (std::strcmp(argv[i], "--size") == 0 && takes(2)) {
            options.width = std::atoi(argv[++i]);
            options.height = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--frames") == 0 && takes(1)) {
            options.frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--rate") == 0 && takes(1)) {
            options.rate = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--sound") == 0) {
            options.sound = true;
        } else {
            return false;
        }
    }
    return options.width > 0 && options.height > 0 && options.frames > 0 && options.rate >= 0.0;
}

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The frame time that only the slowest 1 % of the frames reach or pass.
double slowestShareTime(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(times.size())));
    return times[std::clamp<std::size_t>(rank, 1, times.size()) - 1];
}

void printFigures(const std::vector<double>& times) {
    double total = 0.0;
    for (const double time : times) {
        total += time;
    }
    std::printf("frames: %zu\n", times.size());
    std::printf("seconds: %.3f\n", total);
    if (total > 0.0) {
        const double slowest = slowestShareTime(times);
        std::printf("average fps: %.1f\n", static_cast<double>(times.size()) / total);
        std::printf("slowest 1%% of frames: %.2f ms (%.1f fps)\n", slowest * 1000.0, 1.0 / slowest);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fputs("usage: emptywindow [--size W H] [--frames N] [--rate FPS] [--sound]\n", stderr);
        return 2;
    }
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    if (options.sound) {
        device = alcOpenDevice(nullptr);
        context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
        if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
            std::fputs("emptywindow: no sound device\n", stderr);
            return 1;
        }
    }
    if (!glfwInit()) {
        std::fputs("emptywindow: no window system\n", stderr);
        return 1;
    }
    glfwWindowHint(GLFW_DEPTH_BITS, 16);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, "empty", nullptr, nullptr);
    if (window == nullptr) {
        std::fputs("emptywindow: no window\n", stderr);
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(options.frames));
    const double period = options.rate > 0.0 ? 1.0 / options.rate : 0.0;
    double lapStart = seconds();
    double due = lapStart + period;
    for (int frame = 0; frame < options.frames && !glfwWindowShouldClose(window); ++frame) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window);
        glfwPollEvents();
        if (period > 0.0) {
            const double now = seconds();
            if (now < due) {
                std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
            }
            due = std::max(due + period, now);
        }
        const double lapEnd = seconds();
        times.push_back(lapEnd - lapStart);
        lapStart = lapEnd;
    }
    printFigures(times);

    glfwDestroyWindow(window);
    glfwTerminate();
    if (context != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
    return 0;
}
