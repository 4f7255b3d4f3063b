#pragma once
// The whole runtime in one include.
#include "rtl/DateFormat.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/NumberFormat.h"
#include "rtl/StrUtils.h"
#include "rtl/Variant.h"
