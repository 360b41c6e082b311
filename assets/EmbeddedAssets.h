// The files of assets/, embedded into the binary at build time (see tools/embed).
#pragma once

#include <span>

#include "engine/Resources.h"

std::span<const engine::EmbeddedFile> EmbeddedAssets();
