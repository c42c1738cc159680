#pragma once

// The main window over a small test catalog, for the tests that drive the
// whole window: the catalog (filled by the test, then installed), scripted
// dialogs and a fake host, and the window shown and active.
#include "SearchCatalog.h"
#include "orders/COrderDoc.h"
#include "orders/Order.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"
#include "shell/CMainFrame.h"
#include "shell/COrderView.h"

#include <QTest>
#include <memory>

class ShellWindowFixture {
protected:
    std::unique_ptr<kv::testing::SearchCatalog> catalog;
    std::unique_ptr<kv::platform::testing::ScopedScriptedUi> ui;
    std::unique_ptr<kv::platform::testing::ScopedFakeHost> host;
    std::unique_ptr<kv::orders::COrderDoc> doc;
    std::unique_ptr<kv::shell::CMainFrame> frame;

    kv::shell::COrderView* view() { return frame->view(); }
    kv::orders::Order& order() { return doc->order(); }

    // A new catalog with these description words, for the test to add items to.
    void newCatalog(std::vector<std::string> words) {
        catalog = std::make_unique<kv::testing::SearchCatalog>();
        catalog->group1 = std::move(words);
    }
    // Installs the catalog; then the dialogs are scripted and the host fake.
    void installCatalog() {
        QCOMPARE(QString::fromStdString(catalog->buildAndInstallAll()), QString());
        ui = std::make_unique<kv::platform::testing::ScopedScriptedUi>();
        host = std::make_unique<kv::platform::testing::ScopedFakeHost>();
    }
    // A new order in the window, 1000 by 640, shown and active.
    void openWindow() {
        doc = std::make_unique<kv::orders::COrderDoc>();
        frame = std::make_unique<kv::shell::CMainFrame>(*doc, nullptr);
        frame->resize(1000, 640);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    }
    // The window first, the catalog last.
    void closeWindow() {
        frame.reset();
        doc.reset();
        host.reset();
        ui.reset();
        catalog.reset();
    }
};
