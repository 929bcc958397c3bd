// Entities, mapping and their data access.
