#pragma once
// Runs the program: the toolkit's entry with the application object. main() only calls this.

int RunBrimvale(int argc, char** argv);
