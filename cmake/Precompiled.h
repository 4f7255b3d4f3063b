// The headers nearly every source of a target includes, compiled once per
// target (target_precompile_headers in cmake/Quintara.cmake). The Qt module
// macros come from the Qt targets the target links, so a target gets the
// widget headers only when it links Qt Widgets.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#ifdef QT_GUI_LIB
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#endif

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QLabel>
#include <QWidget>
#endif
