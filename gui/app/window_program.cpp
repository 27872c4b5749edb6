#include "app/kurvex_app.h"

// The window program, as the program file loads it from this module for every
// run that needs the window system (see main.cpp).
extern "C" __attribute__((visibility("default"))) int J6KurvexWindowProgram(int argc, char **argv)
{
    CJ6_KurvexApp application;
    return application.Run(argc, argv);
}
