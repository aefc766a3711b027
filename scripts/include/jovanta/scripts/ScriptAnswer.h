#pragma once

#include "jovanta/model/ModelRequests.h"

namespace Jovanta::Utility {

/// A script's answer that comes with something the script wants done to the live model: the
/// scripts read facts and act on nothing, so the caller that holds the model carries out
/// `requests` (`ModeratorModel::Carry`) right after the call. A caller over facts made from
/// records has no model and drops them.
template <class Value> struct ScriptAnswer {
    Value value;
    Model::ModelRequests requests;
};

} // namespace Jovanta::Utility
