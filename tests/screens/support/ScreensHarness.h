#pragma once

// The login screen and the main menu over the shell harness, with helpers that play the
// server's part of a login and of the party data.

#include "jovanta/model/PlayerPrefsKey.h"
#include "jovanta/screens/login/TopCanvasPresenter.h"
#include "jovanta/screens/menu/MainMenuCanvasPresenter.h"
#include "jovanta/screens/RegisterScreens.h"
#include "jovanta/shell/ErrorUtils.h"
#include "support/ShellHarness.h"

#include <atomic>
#include <memory>

namespace JovantaTest {

namespace DataType = Jovanta::Server::DataType;
namespace Enum = Jovanta::Server::Enum;
using Jovanta::Error::ErrorCode;
using Jovanta::Model::PlayerPrefsKey;
using Jovanta::Platform::UiElement;
using Jovanta::Presenter::MainMenuCanvasPresenter;
using Jovanta::Presenter::TopCanvasPresenter;
using Jovanta::ScreenTransition::ViewTitle;

constexpr int kPartyId = 10;

class ScreensHarness : public ShellHarness {
public:
    ScreensHarness() {
        Jovanta::Presenter::RegisterScreens(*manager, adLibMarks);
        // Watching from before any screen subscribes: a screen's reset of the raised trigger
        // reaches this watcher only after every screen has noted the raise.
        m_loginWatch = model->LoginResultTrigger().Subscribe([this](bool value) {
            if (value) {
                m_loginRaised = true;
            } else if (m_loginRaised.exchange(false)) {
                ++m_loginsNoted;
            }
        });
    }

    void StoreCredentials(const std::string& code = "S001", const std::string& password = "pw") {
        prefs.SetString(PlayerPrefsKey::STORE_CODE, code);
        static_cast<void>(credentials.Set(PlayerPrefsKey::PASSWORD, password));
    }

    QString BaseName() const { return Base().Name(); }
    TopCanvasPresenter* Login() const {
        return dynamic_cast<TopCanvasPresenter*>(manager->Views().front());
    }
    MainMenuCanvasPresenter* Menu() const {
        return manager->Views().empty()
                   ? nullptr
                   : dynamic_cast<MainMenuCanvasPresenter*>(manager->Views().front());
    }

    /// Types into the login form and presses "ログイン".
    void TypeAndLogin(const QString& code, const QString& password) {
        Base().Find("StoreCode").SetText(code);
        Base().Find("Password").SetText(password);
        Frame();
        Base().Find("LoginButton").Press();
    }

    /// Waits until the screens have noted the next login answer, then lets the screen examine
    /// it for the wait of the login check.
    bool AnswerExamined() {
        if (!EventsUntil([this] { return m_loginsNoted > m_loginsExamined; })) {
            return false;
        }
        ++m_loginsExamined;
        RunFor(1.05);
        return true;
    }

    /// From the stored credentials through the automatic login to the main menu.
    bool OpenMainMenuByAutoLogin() {
        server.onLogin = [](const LoginRequest& login) {
            LoopbackServer::Accept(login);
        };
        StoreCredentials();
        manager->SwitchState(ViewTitle::Top);
        Frame();
        return AnswerExamined() && FramesUntil([this] { return Menu() != nullptr; }) &&
               FramesUntil([this] { return model->IsAlive(); });
    }

    static DataType::RecievePartyInfo
    PartyInfo(Enum::PartyStatus status = Enum::PartyStatus::STARTED) {
        DataType::RecievePartyInfo info;
        DataType::Party party;
        party.partyId = kPartyId;
        party.name = "披露宴";
        party.status = status;
        // Guests 1 and 2 play in the red team, guest 3 stays out of the teams.
        for (int id = 1; id <= 3; ++id) {
            DataType::Guest guest;
            guest.guestId = id;
            guest.name = "ゲスト" + std::to_string(id);
            guest.team = id == 3 ? Enum::TeamColor::NO_ENTRY : Enum::TeamColor::RED;
            party.guests.push_back(guest);
        }
        info.parties = std::vector<DataType::Party>{party};
        return info;
    }
    static DataType::RecieveContentsInfo ContentsInfo(Enum::ContentsType type,
                                                      Enum::ContentsOperationType operation) {
        DataType::RecieveContentsInfo info;
        info.contents.partyId = kPartyId;
        info.contents.currentType = type;
        info.contents.operationType = operation;
        info.contents.status = Enum::ContentsStatus::WAIT_MODERATOR;
        return info;
    }

    /// Sends the party and a contents state and waits until the menu has both.
    bool SendPartyData(Enum::ContentsType type = Enum::ContentsType::PROGRAM,
                       Enum::ContentsOperationType operation = Enum::ContentsOperationType::DONE) {
        server.Broadcast(PartyInfo());
        server.Broadcast(ContentsInfo(type, operation));
        return EventsUntil(
            [this] { return model->partyId() == kPartyId && model->GetContents() != nullptr; });
    }

    void SetControllers(int count) {
        DataType::GetControllersResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        for (int i = 0; i < count; ++i) {
            DataType::Controller controller;
            controller.controllerId = i + 1;
            controller.partyId = kPartyId;
            controller.guestId = i + 1;
            response.controllers.push_back(controller);
        }
        model->HandleControllersResponse(response);
    }

    static QString Message(ErrorCode code) {
        return Jovanta::Error::ErrorUtils::GetErrorMessage(code);
    }
    QString DialogText(const QString& name) const {
        return Dialog(name).Find("ModalPanel/Explanation").Text();
    }

    /// The marks of an open ad-lib prompt that the screens of this manager share.
    const std::shared_ptr<Jovanta::Presenter::AdLibMarks> adLibMarks =
        std::make_shared<Jovanta::Presenter::AdLibMarks>();

private:
    std::atomic<bool> m_loginRaised{false};
    std::atomic<int> m_loginsNoted{0};
    int m_loginsExamined = 0;
    Jovanta::Platform::Subscription m_loginWatch;
};

} // namespace JovantaTest
