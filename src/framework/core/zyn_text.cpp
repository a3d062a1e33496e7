/*
 * Blocks creation by throwing from the only constructor declared.
 */
#include "framework/core/zyn_text.h"

#include "engine/core/errors.h"

ZYNText::ZYNText() : engine::Text() {
    throw engine::InvalidOperationException("ZYNText is a reserved type and cannot be created");
}
