#pragma once

// The extended attributes a replaced file hands on to the file that replaces
// it: its access control list (system.posix_acl_access, the named users and
// groups and the mask beside the permission bits) and the attributes of the
// user namespace (user.*). The others belong to the system's policy
// (security.*) or to root (trusted.*) and are left to them.
//
// Copies them from the open file from to the new open file to, which then
// has no access control list where from has none (not the one a folder's
// default list gave it). Returns 0 (also where the file system has no
// extended attributes at all) or an errno value, where one of them could not
// be read or set.
int CopyKeptAttributes(int from, int to);
