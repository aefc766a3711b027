#pragma once

#include "jovanta/model/ApplicationDefines.h"

#include <optional>
#include <QString>

/// The deployment values of the INI file at `path` over the built-in defaults. Null, with an
/// error text naming the file (and the line and key where there is one), when the file cannot
/// be read, is empty, is not UTF-8 INI text, or holds a key that is unknown, repeated or has a
/// bad value: a mistyped file must not leave the production defaults silently in force.
std::optional<Jovanta::Model::ApplicationDefines> ReadConfigFile(const QString& path,
                                                                 QString* error);
