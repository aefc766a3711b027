#pragma once

#include <QString>
#include <string_view>

namespace Jovanta::Presenter {

/// A script line as the rows show it: Qt styled text in which the script's colour tags
/// ("<color=#BE4B4B>【次へ】</color>") are colour, line breaks are breaks and every other character
/// is shown as it stands (a "<" or "&" of the text never becomes markup; full-width spaces, spaces
/// at the start of a line and runs of spaces are kept).
QString ScriptTextToStyledText(std::string_view scriptText);

} // namespace Jovanta::Presenter
