#pragma once

#include <thread>

namespace kv::shell {

// Reads the desktop's font configuration on a second thread while the
// application connects to the window system. Fontconfig parses every file
// of its configuration on first use, the largest single cost before the
// first frame; done here, the window's first font finds it loaded.
//
// wait() must come before anything asks Qt for a font: fontconfig does not
// make a second caller wait, it loads the configuration again itself.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace kv::shell
