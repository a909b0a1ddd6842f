// kv5_campaign DESCRIPTION OUTPUT: writes a campaign data file from its
// readable description (the words are listed in tools/kv5_campaign.h).
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/kv5_campaign.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kv5_campaign DESCRIPTION OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "kv5_campaign: can't read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  campaign_description campaign;
  std::string error;
  if (!parse_campaign_description(text.str(), campaign, error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  if (!write_campaign_file(campaign, argv[2])) {
    std::cerr << "kv5_campaign: can't write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
