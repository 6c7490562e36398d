#pragma once
#include "core/Clip.h"

#include <QString>

// The clip at a path from `root`: member names joined by "/" ("game_detail_mc/btn_vote_mc").
// A step that names no member is taken as a class name among the direct clips, then as a
// member name anywhere below. The automation driver and the tests find clips this way.
Clip *clipAtPath(Clip *root, const QString &path);
