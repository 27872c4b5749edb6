#include "app/kurvex_app.h"

int main(int argc, char **argv)
{
    CJ6_KurvexApp application;
    return application.Run(argc, argv);
}
