/*
 * Ties the option menu's parts together: one reader of the running content, one context over it,
 * two panels, and the menus that draw through them. The constructor hands the context to the menus
 * and a panel to those that need one, so they share the same model, root and content.
 */
#pragma once

#include "AdLibMenu.h"
#include "ButtonListPanel.h"
#include "ChanceMenu.h"
#include "ContentOperationMenus.h"
#include "FeaturedGuestMenu.h"
#include "OperationPanel.h"
#include "OptionButtonMenu.h"
#include "OptionPanelContext.h"
#include "ParticipantCountMenu.h"
#include "PrizeMenu.h"
#include "RunningContent.h"
#include "TextBoardMenus.h"

namespace Jovanta::Presenter::Internal {

/// The panels and menus of one option menu overlay, over the content they read.
struct OptionMenuPanels {
    // Members are built in the order of their declarations, not of this list, so the declarations
    // must keep the order content, context, panels, menus.
    OptionMenuPanels(QObject* owner, const Platform::UiElement& root, Model::ModeratorModel& model,
                     Platform::UiTemplates& templates, Platform::FrameLoop& loop,
                     Platform::TimedStepOwner& steps, AdLibMarks& adLibMarks)
        : content(model), context{owner, root, model, templates, loop, steps, content},
          operation(root), buttonList(root), buttonMenu(context), operations(context, operation),
          chance(context, operation), participants(context, operation), prizes(context, buttonList),
          boards(context, buttonList), adLib(context, adLibMarks), featuredGuest(context) {}

    // The context holds a reference to this member, so a copy of the struct would still read the
    // first one's content.
    RunningContent content;
    OptionPanelContext context;

    // The panels come before the menus that are given references to them.
    OperationPanel operation;
    ButtonListPanel buttonList;

    OptionButtonMenu buttonMenu;
    ContentOperationMenus operations;
    ChanceMenu chance;
    ParticipantCountMenu participants;
    PrizeMenu prizes;
    TextBoardMenus boards;
    AdLibMenu adLib;
    FeaturedGuestMenu featuredGuest;
};

} // namespace Jovanta::Presenter::Internal
