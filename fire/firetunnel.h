// firetunnel: a fire shown as the wall of a rotating tunnel seen end-on,
// fed by random hot spots; keys pick random palettes and the frame delay.
#pragma once

#include "pc.h"

#include <cstdint>

namespace firetunnel {

struct TunnelState {
    uint8_t last_key;                    // the frame loop ends on ESC
    uint8_t frame_delay;                 // milliseconds after each frame, 1..30
    uint16_t frame_counter;              // advanced twice a frame, wraps
};
extern TunnelState tunnel;

void build_tunnel_tables();
// The whole screen through the PixelMap, each offset less `shift`.
void render_tunnel(uint8_t* screen, uint16_t shift);
void firetunnel_handle_key();
// One pass of the frame loop: step, draw, feed, key, delay.
void tunnel_frame();
void firetunnel_main();

extern const pc::Program program;

}  // namespace firetunnel
