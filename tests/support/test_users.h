#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// A user of the machine made for one test.
struct TestUser {
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Users made with useradd for a test (no home, no login) and removed with
// userdel when the object goes. Making users needs root: elsewhere Made() is
// false and WhyNot() says why, for the test to skip with that reason.
class TestUsers
{
  public:
    explicit TestUsers(int count);
    ~TestUsers();
    TestUsers(const TestUsers &) = delete;
    TestUsers &operator=(const TestUsers &) = delete;

    bool Made() const { return whyNot.empty(); }
    const std::string &WhyNot() const { return whyNot; }
    const TestUser &operator[](std::size_t index) const { return users.at(index); }

  private:
    std::vector<TestUser> users;
    std::string whyNot;
};

// Runs work in a child process as user (its own group only) and returns what
// work returned; "cannot become USER" when the child cannot switch.
std::string RunAsUser(const TestUser &user, const std::function<std::string()> &work);
