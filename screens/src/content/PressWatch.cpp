/*
 * Follows one press from sending to its outcome, locking the button meanwhile and showing a notice
 * if it fails. Press sends and starts Watch, which checks once per frame for an answer, a changed
 * record, a lost connection or the deadline, while Rebuilt ends the wait from outside. An empty
 * m_waiting means that no press is pending.
 */
#include "jovanta/screens/content/PressWatch.h"

#include "jovanta/platform/FrameLoop.h"

namespace Jovanta::Presenter {

using Server::Enum::ApiResult;

PressWatch::PressWatch(Model::ModeratorModel& model, Platform::FrameLoop& loop, StepStarter start)
    : m_model(model), m_loop(loop), m_start(std::move(start)) {}

void PressWatch::Attach(Platform::UiElement notice) {
    m_notice = std::move(notice);
    m_notice.SetActive(false);
}

QString PressWatch::NotConfirmedText(const QString& label) {
    return QStringLiteral("「%1」が届いたか確認できません。\n画面を確かめて、もう一度押せます。")
        .arg(label);
}

QString PressWatch::RefusedText(const QString& label) {
    return QStringLiteral("「%1」はサーバーに受け付けられませんでした。").arg(label);
}

QString PressWatch::NotSentText(const QString& label) {
    return QStringLiteral("通信が切れているため、「%1」は送っていません。").arg(label);
}

void PressWatch::Press(const Platform::UiElement& button, const QString& label, const Send& send) {
    // One pending press blocks every other button that sends through this watch, not just its own.
    if (m_waiting) {
        return;
    }
    if (!m_model.IsAlive()) {
        Show(NotSentText(label));
        return;
    }
    Waiting waiting;
    // Taken before sending, so a record that changes right after the send is noticed as movement.
    waiting.shownOn = m_model.GetContents();
    waiting.rid = send();
    if (!waiting.rid) {
        // Nothing went out (no party: the model says so itself).
        return;
    }
    Show({});
    waiting.id = ++m_presses;
    waiting.button = button;
    waiting.label = label;
    if (waiting.button.IsValid()) {
        waiting.button.SetInteractable(false);
    }
    m_waiting = std::move(waiting);
    m_start(Watch(m_presses, m_loop.Time() + kConfirmSeconds));
}

void PressWatch::Rebuilt() {
    m_waiting.reset();
    Show({});
}

// A newer record with equal type, progress and status does not count as movement; going from no
// record to any record does.
bool PressWatch::ContentsMoved(const Model::Ref<Server::DataType::Contents>& shownOn) const {
    const auto now = m_model.GetContents();
    if (!now || now == shownOn) {
        return false;
    }
    return !shownOn || now->currentType != shownOn->currentType ||
           now->progress != shownOn->progress || now->status != shownOn->status;
}

Platform::TimedStep PressWatch::Watch(std::uint64_t id, double deadline) {
    // The id ties this step to its own press: if press 4 is cleared and press 5 begins, the step
    // for 4 sees id 5 and ends. The answer is checked first, so one that arrives in the deadline
    // frame still counts.
    while (m_waiting && m_waiting->id == id) {
        if (const auto answer = m_model.AnswerTo(*m_waiting->rid)) {
            if (*answer == ApiResult::SUCCESS) {
                // Taken: the button is as it was before the press, and the screen follows the
                // new state the server sends.
                if (m_waiting->button.IsValid()) {
                    m_waiting->button.SetInteractable(true);
                }
                m_waiting.reset();
            } else {
                Fail(RefusedText(m_waiting->label));
            }
            co_return;
        }
        if (ContentsMoved(m_waiting->shownOn)) {
            m_waiting.reset();
            co_return;
        }
        if (!m_model.IsAlive() || m_loop.Time() >= deadline) {
            Fail(NotConfirmedText(m_waiting->label));
            co_return;
        }
        co_await Platform::NextFrame();
    }
}

// Needs a pending press. The text must not refer into m_waiting, which is cleared before it is
// shown.
void PressWatch::Fail(const QString& text) {
    if (m_waiting->button.IsValid()) {
        m_waiting->button.SetInteractable(true);
    }
    m_waiting.reset();
    Show(text);
}

// An empty text hides the notice; m_sign is updated even when there is no notice element.
void PressWatch::Show(const QString& text) {
    m_sign = text;
    if (!m_notice.IsValid()) {
        return;
    }
    m_notice.Find(QStringLiteral("Text")).SetText(text);
    m_notice.SetActive(!text.isEmpty());
}

} // namespace Jovanta::Presenter
