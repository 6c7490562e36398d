#include "KifuMessages.h"
#include "KifuRoom.h"
#include "core/Application.h"
#include "net/ConnectCommon.h"

// The requests and handlers are written with the record screens they fill.
