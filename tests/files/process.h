// SPDX-License-Identifier: GPL-3.0-or-later
// What the file tests run in a process of their own: a user other than root,
// a size limit, a mount namespace or a signal that ends the program would
// otherwise hold for the whole test program.
#pragma once

#include <sys/wait.h>

#include <cerrno>
#include <functional>
#include <grp.h>
#include <string>
#include <unistd.h>

namespace trefomat {

/// What a child process returned: its text and how it ended (waitpid's status).
struct VysledekPotomka {
  std::string text;
  int stav = 0;
  bool skoncil() const { return WIFEXITED(stav) && WEXITSTATUS(stav) == 0; }
};

/// Runs f in a forked child and gives back the text it returns; a child that
/// dies on a signal shows it in stav. The child leaves with _exit, so that
/// nothing of the test program's is run twice.
inline VysledekPotomka vPotomkovi(const std::function<std::string()>& f) {
  int roura[2];
  if (::pipe(roura) != 0) return {"pipe failed", -1};
  const pid_t pid = ::fork();
  if (pid < 0) return {"fork failed", -1};
  if (pid == 0) {
    ::close(roura[0]);
    const std::string text = f();
    for (std::size_t hotovo = 0; hotovo < text.size();) {
      const ssize_t n = ::write(roura[1], text.data() + hotovo, text.size() - hotovo);
      if (n <= 0) ::_exit(3);
      hotovo += std::size_t(n);
    }
    ::_exit(0);
  }
  ::close(roura[1]);
  VysledekPotomka v;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(roura[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    v.text.append(buf, std::size_t(n));
  }
  ::close(roura[0]);
  while (::waitpid(pid, &v.stav, 0) < 0 && errno == EINTR) {
  }
  return v;
}

/// The user nobody, whom permission bits bind as they do not bind root.
inline constexpr uid_t kNobody = 65534;

/// In a child of root's: becomes nobody for good; false where it cannot.
inline bool staniSeNobody() {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
         ::setresuid(kNobody, kNobody, kNobody) == 0;
}

}  // namespace trefomat
