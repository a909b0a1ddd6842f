// The world update of exploring and combat.
#pragma once

void update_world();
