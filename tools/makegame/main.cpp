/*
 * Parses the command line, writes the game and reports the outcome as an exit code: 0 for success
 * or help, 1 for a failure while writing, 2 for bad arguments.
 */
#include "game_writer.h"
#include "options.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    const halvorn::ParsedArguments parsed = halvorn::parseArguments(argc, argv);
    // Help also leaves `options` empty, so it must be tested first.
    if (parsed.help) {
        std::cout << halvorn::usageText();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "halvorn-makegame: " << parsed.error << "\n\n" << halvorn::usageText();
        return 2;
    }
    try {
        halvorn::writeGame(*parsed.options);
    } catch (const std::exception& error) {
        std::cerr << "halvorn-makegame: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
