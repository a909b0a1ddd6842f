// The action bar.
#pragma once

void update_action_buttons();
