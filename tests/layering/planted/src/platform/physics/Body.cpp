// Includes nothing of the core it links.
