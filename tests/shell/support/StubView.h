#pragma once

#include "jovanta/shell/GameBaseView.h"

namespace JovantaTest {

/// A screen with no behaviour of its own, for testing what every screen inherits.
class StubView final : public Jovanta::ScreenTransition::GameBaseView {
public:
    using GameBaseView::GameBaseView;

    bool getNeedInit() override { return false; }
    void SetSubscribe() override {}
    void AfterBaseStart() override {
        if (withVideo) {
            SetupVideoView();
        }
    }
    void AfterBaseUpdate() override { ++updates; }
    void ButtonControl(const QString& label) override { pressed.push_back(label); }

    bool withVideo = true;
    int updates = 0;
    std::vector<QString> pressed;
};

} // namespace JovantaTest
