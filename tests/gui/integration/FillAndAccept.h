// Ashvale - desktop front end tests: filling and accepting a modal dialog while its exec() runs
#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace ashvale::test {

/// Fills the next modal `Dialog` once it is the active modal window (it may open behind other steps,
/// e.g. right after another dialog's OK) and clicks its OK button. A dialog that stays open after OK
/// (a refused value) is rejected so that the test fails instead of waiting. A dialog that never opens
/// leaves the wait after a minute, so that it cannot catch a later test's dialog.
template <typename Dialog>
inline void FillAndAccept(std::function<void(Dialog&)> fill) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, fill, waited] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && waited.elapsed() > 60000) poll->deleteLater();
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        fill(*dialog);
        auto* buttons = dialog->template findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr) << Dialog::staticMetaObject.className();
        buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_FALSE(dialog->isVisible()) << Dialog::staticMetaObject.className() << " kept open by OK";
        if (dialog->isVisible()) dialog->reject();
    });
    poll->start();
}

}  // namespace ashvale::test
