#pragma once

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/TimedStep.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/screens/content/StepStarter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <QString>
#include <string>

namespace Jovanta::Platform {
class FrameLoop;
}

namespace Jovanta::Presenter {

/// The contents commands of a content screen's presses, watched until the server confirms them:
/// by its answer to the request (`ACTIVE_API_RESPONSE` for its id) or by a contents record other
/// than the one the press was made on. A press the server refuses, one not confirmed within
/// `kConfirmSeconds`, and one still waiting when the connection is found down show the sign on
/// the screen and make the button usable again; a press while the connection is known to be
/// down sends nothing and shows the sign. Nothing is ever sent again by itself: a retry is the
/// moderator's press. While one press waits, the screen's other contents presses are held back,
/// so that none is sent twice.
class PressWatch {
public:
    /// Within this a server on the venue's network answers; it is shorter than the time a cut
    /// link takes to be found (a ping unanswered for 3 s), so the sign comes before the
    /// lost-connection dialog.
    static constexpr double kConfirmSeconds = 3.0;
    using Send = std::function<std::optional<std::string>()>;

    PressWatch(Model::ModeratorModel& model, Platform::FrameLoop& loop, StepStarter start);

    /// The sign's element (its text in the child "Text"), hidden until there is one.
    void Attach(Platform::UiElement notice);
    /// The press of `button` (captioned `label`) sends with `send`, which returns the request id;
    /// refused while the connection is down, and held back while another press waits.
    void Press(const Platform::UiElement& button, const QString& label, const Send& send);
    /// The screen shows a new contents state: the sign goes, and a waiting press is answered.
    void Rebuilt();
    [[nodiscard]] bool IsWaiting() const { return m_waiting.has_value(); }
    /// The sign's text; empty while none is shown.
    [[nodiscard]] QString Sign() const { return m_sign; }

    static QString NotConfirmedText(const QString& label);
    static QString RefusedText(const QString& label);
    static QString NotSentText(const QString& label);

private:
    struct Waiting {
        std::uint64_t id = 0;
        std::optional<std::string> rid;
        Model::Ref<Server::DataType::Contents> shownOn;
        Platform::UiElement button;
        QString label;
    };

    Platform::TimedStep Watch(std::uint64_t id, double deadline);
    /// Whether the server's new contents record answers the press made on `shownOn`.
    [[nodiscard]] bool ContentsMoved(const Model::Ref<Server::DataType::Contents>& shownOn) const;
    void Fail(const QString& text);
    void Show(const QString& text);

    Model::ModeratorModel& m_model;
    Platform::FrameLoop& m_loop;
    StepStarter m_start;
    Platform::UiElement m_notice;
    std::optional<Waiting> m_waiting;
    std::uint64_t m_presses = 0;
    QString m_sign;
};

} // namespace Jovanta::Presenter
