// A folder that the layering does not name.
