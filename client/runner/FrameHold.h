#pragma once
#include <chrono>

class RequestLogTransport;

// Fast frames outrun the loopback server: while a send or the login queue's
// channel is outstanding, the frame waits for its answer to reach the main
// thread's queue, so that a wait counts frames of the game's clock, not of the
// machine's speed. A send whose answer the server holds for a delay on the
// game's clock is parked there: only frames bring it, so they go on. Work the
// game's clock holds (a ping of the login queue on its way back) holds the
// frame too. At most `longest` of the wall, so that frames go on (slowly)
// when no answer comes.
void HoldFrameForOutsideAnswers(const RequestLogTransport& transport, std::chrono::milliseconds longest = std::chrono::milliseconds(100));
