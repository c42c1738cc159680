#pragma once

#include <QObject>
#include <QString>

namespace kv::shell {

class CMainFrame;

// Visits every tab and sub-tab of the main window and writes one PNG per
// view into a folder, then quits the program (scripts/screenshots).
class ScreenshotTour : public QObject {
    Q_OBJECT
public:
    ScreenshotTour(CMainFrame& frame, QString folder);
    void start();
    // The views visited, as file names without the folder.
    static QStringList viewNames();

private:
    void step();

    CMainFrame& m_frame;
    QString m_folder;
    int m_step = 0;
};

} // namespace kv::shell
