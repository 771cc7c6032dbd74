#pragma once
// The connected user's insert, update and delete rights, as the host's
// package functions give them: true forbids the action.
namespace visits::templates {

struct UserRights {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the three rights in one statement on the module's connection. A
// value other than 1 (null included) allows the action. Errors propagate;
// the query is freed on every path.
UserRights readUserRights();

} // namespace visits::templates
