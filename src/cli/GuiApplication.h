#pragma once

#include <QGuiApplication>
#include <memory>

namespace kv::cli {

// Fonts need a GUI application; no window is ever shown, so the offscreen
// platform is used unless one is set.
class GuiApplication {
public:
    GuiApplication() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (QGuiApplication::instance() == nullptr)
            m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }

private:
    int m_argc = 1;
    char m_name[13] = "kestrava-cli";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

} // namespace kv::cli
