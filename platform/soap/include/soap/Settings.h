#pragma once
// Settings texts of the registries: [Key="value", Key2="value2"].

#include <QList>
#include <QPair>
#include <QString>

namespace soap {

using Settings = QList<QPair<QString, QString>>;

// Throws soap::Error with the reason when the text is malformed.
// An empty text is an empty list.
Settings parseSettings(const QString& text);
QString formatSettings(const Settings& settings);
QString settingValue(const Settings& settings, const QString& key);

} // namespace soap
