// The sandbox services live in the folders beside this file as they are built.
namespace sdk {}
