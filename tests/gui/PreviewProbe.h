/*
 * Lets a GUI test look into a modal print preview: a zero-delay timer, queued before the preview
 * opens, runs in the dialog's own event loop, copies what it shows into the caller's record and
 * rejects it, so the blocked call returns.
 */
#pragma once

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

// What the next print preview showed, read while it is open; then it is closed.
struct PreviewSeen {
    int opened = 0;
    int pages = 0;
    QPrintPreviewWidget::ViewMode mode = QPrintPreviewWidget::AllPagesView;
    QPrinter* printer = nullptr;
};

inline void seeNextPreview(QObject* context, PreviewSeen& seen) {
    // The record is captured by reference and must outlive the timer. With no preview open when it
    // fires, nothing is written, so opened stays 0.
    QTimer::singleShot(0, context, [&seen] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ++seen.opened;
        seen.printer = dialog->printer();
        if (auto* pages = dialog->findChild<QPrintPreviewWidget*>()) {
            seen.pages = pages->pageCount();
            seen.mode = pages->viewMode();
        }
        dialog->reject();
    });
}
