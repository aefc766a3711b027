#pragma once

// The whole application with its stand-in server in this process, offscreen with software
// rendering, driven as a moderator would: mouse presses delivered to the window at a button's
// scene position (so hit-testing, dialogs and unusable buttons count), waits on the server's
// progress, and what the screen shows read back. Content tests share it.

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/screens/content/ContentCanvasPresenter.h"
#include "jovanta/screens/content/RowFactory.h"
#include "jovanta/screens/content/ScriptText.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/wire/data/MngContentsRequest.h"
#include "jovanta/wire/JsonCodec.h"
#include "ModeratorApplication.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>
#include <string>
#include <vector>

namespace JovantaE2e {

using Jovanta::Platform::UiElement;
namespace DataType = Jovanta::Server::DataType;
namespace Enum = Jovanta::Server::Enum;

inline void EnsureApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Software rendering, so that the offscreen window can be grabbed on any machine.
    qputenv("QT_QUICK_BACKEND", "software");
    static int argc = 1;
    static char name[] = "e2e";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        new QGuiApplication(argc, argv);
    }
}

class ModeratorDriver {
public:
    /// How long the stand-in screen plays each step: short, so that a whole content runs in
    /// seconds.
    static constexpr double kPlayTime = 0.15;

    /// `adjust` changes the settings of the run (reporting screens, say).
    explicit ModeratorDriver(const std::function<void(ModeratorSettings&)>& adjust = {}) {
        EnsureApplication();
        ModeratorSettings settings;
        settings.rehearsal = true;
        settings.rehearsalLogin = true;
        settings.video = false;
        if (adjust) {
            adjust(settings);
        }
        app = std::make_unique<ModeratorApplication>(settings);
    }

    /// The application with `settings` (a stand-in server of its own, say), which logs in on
    /// its login screen through `Start(code, password)`.
    explicit ModeratorDriver(const ModeratorSettings& settings) {
        EnsureApplication();
        app = std::make_unique<ModeratorApplication>(settings);
    }

    /// Starts the application and waits for the main menu with its party data; with a store
    /// code and password, typed into the login screen and logged in with by mouse.
    [[nodiscard]] bool Start(const QString& storeCode = {}, const QString& password = {}) {
        if (app->Start().has_value()) {
            return false;
        }
        if (app->Rehearsal() != nullptr) {
            app->Rehearsal()->setPlayTime(kPlayTime);
        }
        if (!storeCode.isEmpty()) {
            if (!Until([this] { return Base().Name() == "TopCanvas" && ScreenStarted(); })) {
                return false;
            }
            Base().Find("StoreCode").SetText(storeCode);
            Base().Find("Password").SetText(password);
            if (!Press(QStringLiteral("ログイン"))) {
                return false;
            }
        }
        const bool ready = Until([this] {
            return Base().Name() == "MainMenuCanvas" && app->Manager().Views().front()->InitEnd() &&
                   app->Model().partyId() != 0 &&
                   !Base().Find("UI/DataCheckLoadingModal").IsValid();
        });
        if (!ready) {
            qWarning() << "no main menu: on" << Base().Name() << "party" << app->Model().partyId();
        }
        return ready;
    }

    /// Runs the event loop (and so the application's own frames) until `done`; false after
    /// `limitMs`.
    static bool Until(const std::function<bool()>& done, int limitMs = 20000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > limitMs) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }
    /// The event loop for `ms` of real time.
    static void RunFor(int ms) {
        Until([] { return false; }, ms);
    }

    [[nodiscard]] UiElement Base() const {
        const auto& views = app->Manager().Views();
        return views.empty() ? UiElement() : views.front()->Root();
    }
    [[nodiscard]] Jovanta::Presenter::ContentCanvasPresenter* Content() const {
        const auto& views = app->Manager().Views();
        return views.empty()
                   ? nullptr
                   : dynamic_cast<Jovanta::Presenter::ContentCanvasPresenter*>(views.front());
    }

    /// The shown button labelled `label` that a finger would reach: on the screen on top (a
    /// screen laid over another covers it), in its newest dialog when one is open.
    [[nodiscard]] UiElement ButtonLabelled(const QString& label) const {
        const auto& views = app->Manager().Views();
        if (views.empty()) {
            return {};
        }
        const std::vector<UiElement> layers = Layers(views.back()->Root());
        // A dialog takes every touch: nothing below it can be pressed.
        const UiElement& top = layers.back();
        for (const UiElement& button : top.Buttons()) {
            if (button.Label() == label && button.IsActiveInHierarchy()) {
                return button;
            }
        }
        return {};
    }
    /// A screen is laid over the base screen.
    [[nodiscard]] bool HasOverlay() const { return app->Manager().Views().size() > 1; }

    /// A mouse press and release at the centre of `element`, delivered to the window.
    void Click(const UiElement& element) {
        // A screen takes no press before its start has run, so a click then would be lost and
        // the wait after it would fail far from here.
        EXPECT_TRUE(ScreenStarted()) << "clicked before the screen on top has started";
        QQuickItem* item = element.Item();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&app->Window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    /// Waits for a usable button labelled `label` and clicks it.
    [[nodiscard]] bool Press(const QString& label) {
        UiElement button;
        if (!Until([&] {
                button = ButtonLabelled(label);
                // A content screen takes one guarded press per guard time; a moderator is
                // never faster.
                const auto* content = Content();
                return button.IsValid() && button.IsInteractable() && ScreenStarted() &&
                       (content == nullptr || content->IsPressEnabled());
            })) {
            return false;
        }
        Click(button);
        return true;
    }

    /// The model's contents record is at `progress` with `status`.
    [[nodiscard]] bool WaitProgress(int progress, Enum::ContentsStatus status,
                                    int limitMs = 20000) {
        return Until(
            [&] {
                const auto c = app->Model().GetContents();
                return c && c->progress == progress && c->status == status;
            },
            limitMs);
    }
    /// Waits until the server waits for the moderator (or reports a step done).
    [[nodiscard]] Jovanta::Model::Ref<DataType::Contents> WaitForModerator(int limitMs = 20000) {
        Jovanta::Model::Ref<DataType::Contents> c;
        Until(
            [&] {
                c = app->Model().GetContents();
                return c && (c->status == Enum::ContentsStatus::WAIT_MODERATOR ||
                             c->status == Enum::ContentsStatus::DONE);
            },
            limitMs);
        return c;
    }

    /// The texts of the rows the content screen shows.
    [[nodiscard]] std::vector<QString> LinesOnScreen() const {
        std::vector<QString> texts;
        if (const auto* content = Content()) {
            for (const auto& row : content->ShownRows()) {
                texts.push_back(Jovanta::Presenter::RowFactory::TextOf(row).Text());
            }
        }
        return texts;
    }
    /// Whether the content screen's first row starts inside the visible part of the message
    /// area, laid out as the window shows it: the moderator reads a step from its first line.
    /// `why` says where it lies when it does not.
    [[nodiscard]] bool FirstLineInView(std::string* why = nullptr) const {
        const auto* content = Content();
        if (content == nullptr || content->ShownRows().empty()) {
            return true;
        }
        const UiElement area =
            content->Root().Find(Jovanta::Presenter::ContentCanvasPresenter::kContentPath);
        area.Item()->ensurePolished();
        const QQuickItem* viewport = area.Item()->parentItem()->parentItem();
        const QQuickItem* first = content->ShownRows().front().Item();
        const qreal top = first->mapToItem(viewport, QPointF(0, 0)).y();
        const qreal shown = std::min(first->height(), viewport->height());
        const bool inView = top >= -0.5 && top + shown <= viewport->height() + 0.5;
        if (!inView && why != nullptr) {
            *why = "the first line's top lies at " + std::to_string(top) + " of a " +
                   std::to_string(viewport->height()) + " high area";
        }
        return inView;
    }
    /// The script's lines of `type` at `progress`, as rows of `kinds` show them.
    [[nodiscard]] std::vector<QString>
    ScriptLines(Enum::ContentsType type, int progress,
                const std::vector<Jovanta::Presenter::RowFactory::Kind>& kinds) const {
        std::vector<QString> texts;
        for (const auto& item : Jovanta::Utility::FixedPhrases::GetContentsMessages(
                                    app->Model().Facts(), type, progress)
                                    .value) {
            const auto* line = std::get_if<Jovanta::Utility::ContentsMessage>(&item);
            if (line != nullptr &&
                std::find(kinds.begin(), kinds.end(), line->contentsMessageType()) != kinds.end()) {
                texts.push_back(Jovanta::Presenter::ScriptTextToStyledText(
                    line->message().value_or(std::string())));
            }
        }
        return texts;
    }

    /// Every content command the server received from the moderator, oldest first.
    [[nodiscard]] std::vector<DataType::MngContentsRequest> SentContents() const {
        std::vector<DataType::MngContentsRequest> sent;
        for (const QString& line : app->Rehearsal()->received()) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            if (!line.startsWith(QLatin1String("moderator")) || tab < 0) {
                continue;
            }
            auto request =
                DataType::Decode<DataType::MngContentsRequest>(line.mid(tab + 1).toStdString());
            if (request && request.value().act == Enum::ActionType::MNG_CONTENTS) {
                sent.push_back(request.value());
            }
        }
        return sent;
    }
    [[nodiscard]] int CountSent(Enum::ContentsOperationType operation) const {
        int count = 0;
        for (const auto& request : SentContents()) {
            count += request.operation == operation ? 1 : 0;
        }
        return count;
    }

    /// A picture of the window, into the build folder.
    void Screenshot(const QString& file) {
        const QImage picture = app->Window().grabWindow();
        if (!picture.isNull()) {
            picture.save(QStringLiteral(JOVANTA_E2E_OUTPUT "/") + file);
        }
    }

    std::unique_ptr<ModeratorApplication> app;

private:
    // The screen on top has run its start; presses before it are not taken.
    [[nodiscard]] bool ScreenStarted() const {
        const auto& views = app->Manager().Views();
        return !views.empty() && views.back()->InitEnd();
    }
    // The root of a screen and the dialogs directly under it, bottom to top.
    static std::vector<UiElement> Layers(const UiElement& root) {
        std::vector<UiElement> layers{root};
        for (const UiElement& child : root.Children()) {
            if (IsDialog(child) && child.IsActiveInHierarchy()) {
                layers.push_back(child);
            }
        }
        return layers;
    }
    static bool IsDialog(const UiElement& element) {
        return element.Item() != nullptr && element.Item()->z() >= 100;
    }
};

} // namespace JovantaE2e
