// A loopback port on which nothing listens, for the tests and host tools whose time probe or
// request must fail at once and never leave the machine.
#pragma once

namespace Tovrelune::Tools {

// A loopback port on which nothing listens, for the life of the program: a connection to it is
// refused at once. The port stays bound (never listening) until the program ends, so no other
// program on the machine, another test's loopback server included, can take it meanwhile: a port
// released after a look could be handed to one, and the probe would then be answered by it.
// The same port on every call; 0 (no port either) in the unlikely case none could be bound.
int ClosedPort();

}  // namespace Tovrelune::Tools
